// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/print_surface.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "window/qt_text.h"

namespace quiz {
namespace {

// What a screen reader sees of the surface: a read-only text of the printed lines, one line of
// text per printed line, a blank for each gap. Nothing in it can be selected or edited.
class PrintSurfaceAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit PrintSurfaceAccessible(PrintSurface* surface)
      : QAccessibleWidget(surface, QAccessible::EditableText, PrintSurface::kAccessibleName) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.multiLine = true;
    state.focusable = false;
    return state;
  }

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return Text().toString();
    return QAccessibleWidget::text(kind);
  }

  // Qt's text interface counts characters in int; the printed text stays far below its range.
  QString text(int start_offset, int end_offset) const override {
    const int length = characterCount();
    start_offset = std::clamp(start_offset, 0, length);
    end_offset = end_offset < 0 ? length : std::clamp(end_offset, start_offset, length);
    return Text().mid(start_offset, end_offset - start_offset).toString();
  }
  int characterCount() const override { return static_cast<int>(Text().size()); }

  // The character's box in screen coordinates, as assistive technology asks for it.
  QRect characterRect(int offset) const override {
    const QRect local = Area().CharacterRect(offset);
    if (local.isNull()) return {};
    return {widget()->mapToGlobal(local.topLeft()), local.size()};
  }
  int offsetAtPoint(const QPoint& point) const override {
    return static_cast<int>(Area().OffsetAt(widget()->mapFromGlobal(point)));
  }

  // Read-only and unselectable: no selection, the cursor stays at the start.
  void selection(int, int* start_offset, int* end_offset) const override {
    *start_offset = 0;
    *end_offset = 0;
  }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  // Nothing scrolls: lines past the edges show when the window is enlarged.
  void scrollToSubstring(int, int) override {}
  // One font and colour throughout.
  QString attributes(int, int* start_offset, int* end_offset) const override {
    *start_offset = 0;
    *end_offset = characterCount();
    return {};
  }

 private:
  const PrintArea& Area() const { return static_cast<const PrintSurface*>(widget())->Printed(); }
  QStringView Text() const { return Area().Text(); }
};

// Qt owns the interfaces that a factory makes and deletes them with their widgets.
QAccessibleInterface* MakeAccessible(const QString& class_name, QObject* object) {
  if (class_name == QLatin1String(PrintSurface::staticMetaObject.className())) {
    return new PrintSurfaceAccessible(static_cast<PrintSurface*>(object));
  }
  return nullptr;
}

}  // namespace

const QString PrintSurface::kAccessibleName = QStringLiteral("напечатанный текст");

PrintSurface::PrintSurface(QWidget* parent) : QWidget(parent), area_(QFont()) {
  static const bool kFactoryInstalled = (QAccessible::installFactory(&MakeAccessible), true);
  Q_UNUSED(kFactoryInstalled);
  // No object name: the surface is not one of the controls of the window's table.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

void PrintSurface::ShowPrinted(const QRect& dirty, qsizetype text_from) {
  update(dirty);
  QAccessibleTextInsertEvent event(this, static_cast<int>(text_from),
                                   area_.Text().mid(text_from).toString());
  QAccessible::updateAccessibility(&event);
}

void PrintSurface::ShowCleared(const QString& removed) {
  update();
  if (removed.isEmpty()) return;
  QAccessibleTextRemoveEvent event(this, 0, removed);
  QAccessible::updateAccessibility(&event);
}

void PrintSurface::SetPrintFont(const QFont& font, double scale) {
  area_.SetFont(font, scale);
  update();
}

void PrintSurface::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), ToQColor(form::kSurfaceColour));
  area_.Paint(painter, event->rect());
}

}  // namespace quiz
