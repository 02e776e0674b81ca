// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/box_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>

namespace quiz {
namespace {

// Every query reads the line edit live through Box() and keeps no state of its own, so a change to
// the box shows at the next query; offsets are QString indices.
class BoxAccessible : public QAccessibleWidget,
                      public QAccessibleTextInterface,
                      public QAccessibleEditableTextInterface {
 public:
  // Reported in the EditableText role.
  explicit BoxAccessible(QLineEdit* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

  // Hands out the text and editable-text interfaces as this same object, and any other kind as
  // Qt's widget interface would.
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface) {
      return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
  }

  // Editable and read-only follow the box at each query, so a box made read-only later is reported
  // as such from then on.
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !Box()->isReadOnly();
    state.readOnly = Box()->isReadOnly();
    state.selectableText = true;
    return state;
  }

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return Box()->text();
    return QAccessibleWidget::text(kind);
  }
  void setText(QAccessible::Text kind, const QString& text) override {
    if (kind == QAccessible::Value) {
      Box()->setText(text);
    } else {
      QAccessibleWidget::setText(kind, text);
    }
  }

  // The text interface.
  void selection(int index, int* start_offset, int* end_offset) const override {
    *start_offset = *end_offset = 0;
    // A line edit holds at most one selection, so only index 0 has one; with none the offsets stay
    // 0 to 0. With «-12» and «12» selected, the result is 1 to 3.
    if (index != 0 || !Box()->hasSelectedText()) return;
    *start_offset = Box()->selectionStart();
    *end_offset = *start_offset + Length(Box()->selectedText());
  }
  int selectionCount() const override { return Box()->hasSelectedText() ? 1 : 0; }
  void addSelection(int start_offset, int end_offset) override {
    setSelection(0, start_offset, end_offset);
  }
  void removeSelection(int index) override {
    if (index == 0) Box()->deselect();
  }
  // The index is ignored, and the end becomes a length: 1 to 3 selects two characters from offset
  // 1.
  void setSelection(int, int start_offset, int end_offset) override {
    Box()->setSelection(start_offset, end_offset - start_offset);
  }
  int cursorPosition() const override { return Box()->cursorPosition(); }
  void setCursorPosition(int position) override { Box()->setCursorPosition(position); }
  QString text(int start_offset, int end_offset) const override {
    // A reversed range gives nothing; mid cuts an end past the text down to the text's length.
    if (start_offset < 0 || end_offset < start_offset) return {};
    return Box()->text().mid(start_offset, end_offset - start_offset);
  }
  int characterCount() const override { return Length(Box()->text()); }

  // Measured from the cursor, whose place Qt knows however far the text has scrolled.
  QRect characterRect(int offset) const override {
    const QString text = Box()->text();
    // An offset outside the text, which is every offset of an empty box, has no rectangle.
    if (offset < 0 || offset >= Length(text)) return {};
    const QFontMetrics metrics(Box()->font());
    const QRect cursor = Box()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // The cursor's centre moved by the width between it and the offset: with the cursor at 3 and
    // the offset at 1, x is the centre less the width of characters 1 and 2.
    const int x = cursor.center().x() + metrics.horizontalAdvance(text.left(offset)) -
                  metrics.horizontalAdvance(text.left(Box()->cursorPosition()));
    const QRect local(x, cursor.top(), metrics.horizontalAdvance(text.at(offset)), cursor.height());
    return {Box()->mapToGlobal(local.topLeft()), local.size()};
  }
  int offsetAtPoint(const QPoint& point) const override {
    return Box()->cursorPositionAt(Box()->mapFromGlobal(point));
  }
  // Moving the cursor to the end lets the line edit scroll so that the substring shows.
  void scrollToSubstring(int, int end_index) override { Box()->setCursorPosition(end_index); }

  // One font and colour throughout: the whole text is one run.
  QString attributes(int, int* start_offset, int* end_offset) const override {
    *start_offset = 0;
    *end_offset = characterCount();
    // No attributes at all; for an empty box the run is 0 to 0.
    return {};
  }

  // The editable text interface.
  void deleteText(int start_offset, int end_offset) override {
    // Goes through replaceText with nothing, so deleting uses the same selection and insert.
    replaceText(start_offset, end_offset, QString());
  }
  void insertText(int offset, const QString& text) override {
    // Placing the cursor first makes the insert land at the offset.
    Box()->setCursorPosition(offset);
    Box()->insert(text);
  }
  void replaceText(int start_offset, int end_offset, const QString& text) override {
    // Selects the range so that insert replaces it, as typing over a selection does.
    Box()->setSelection(start_offset, end_offset - start_offset);
    Box()->insert(text);
  }

 private:
  // The interfaces take int offsets, while QString sizes are qsizetype.
  static int Length(const QString& text) { return static_cast<int>(text.size()); }
  // The widget is the line edit given to the constructor, so the cast holds.
  QLineEdit* Box() const { return static_cast<QLineEdit*>(widget()); }
};

// Qt owns the interfaces that a factory makes and deletes them with their widgets.
QAccessibleInterface* MakeAccessible(const QString& class_name, QObject* object) {
  if (class_name == QLatin1String(QLineEdit::staticMetaObject.className())) {
    return new BoxAccessible(static_cast<QLineEdit*>(object));
  }
  // Any other class gets no interface from this factory.
  return nullptr;
}

}  // namespace

void InstallBoxAccessibility() {
  // A static local is initialised only once, so repeated calls install the factory once; the comma
  // expression exists only to give it a value.
  static const bool kInstalled = (QAccessible::installFactory(&MakeAccessible), true);
  Q_UNUSED(kInstalled);
}

}  // namespace quiz
