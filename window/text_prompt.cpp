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
#include "form/prompt_layout.h"
#include "window/fonts.h"
#include "window/modal_dialog.h"

namespace quiz {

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
  const QFontMetrics title_bar(FormFont(form::kTitleBarFont, 1.0));
  return title_bar.horizontalAdvance(title) + form::kTitleBarButtonsRoom;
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
