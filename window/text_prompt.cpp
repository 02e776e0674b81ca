// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/text_prompt.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "form/description.h"
#include "window/fonts.h"
#include "window/modal_dialog.h"

namespace quiz {
namespace {

// The widest title bar that the X11 desktops we know put over a dialog, in pixels of a 96-dpi
// screen, which a prompt is made wide enough for so that its title shows whole: the title in a
// font of at most 11 points bold (GNOME's, which metacity, marco and muffin take; openbox's is 8
// points, xfwm4's 9, KWin's 10 regular), and beside it the window menu's icon and up to three
// buttons (minimise, maximise, close) of 24 pixels, with a margin at each end. The window
// manager draws it at the desktop's size, not at the window's scale.
constexpr form::Font kTitleBarFont{15, true};
constexpr int kTitleBarButtonsRoom = 4 * 24 + 2 * 8;

}  // namespace

TextPrompt::TextPrompt(QWidget* window)
    : QDialog(window), prompt_label_(new QLabel), field_(new QLineEdit) {
  // Its close button cancels.
  MakeModalToWindow(*this, true);
  field_->setMaxLength(static_cast<int>(form::kLongestReply));
  prompt_label_->setBuddy(field_);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(prompt_label_);
  layout->addWidget(field_);
  layout->addWidget(buttons);
  // Made the default only once it is in the dialog, which then keeps OK as its default: a button
  // made default outside it loses that for good when the focus passes over it and leaves it.
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  // As large as its texts need, whichever prompt it shows.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

int TextPrompt::WidthForTitle(const QString& title) {
  const QFontMetrics title_bar(FormFont(kTitleBarFont, 1.0));
  return title_bar.horizontalAdvance(title) + kTitleBarButtonsRoom;
}

std::optional<QString> TextPrompt::Ask(const QString& prompt, const QString& title) {
  setWindowTitle(title);
  // Wide enough for the window manager to show the title whole; the layout sizes the dialog
  // from its contents, so the field takes the width.
  const QMargins margins = layout()->contentsMargins();
  field_->setMinimumWidth(WidthForTitle(title) - margins.left() - margins.right());
  prompt_label_->setText(prompt);
  // setText rather than clear, which the field would keep in its undo history for good.
  field_->setText(QString());
  field_->setFocus();
  const std::optional<int> result = WaitForAnswer(*this);
  if (!result) return std::nullopt;
  return *result == QDialog::Accepted ? Reply() : QString();
}

void TextPrompt::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) PlaceOverWindow(*this);
}

QString TextPrompt::Reply() const { return field_->text(); }

}  // namespace quiz
