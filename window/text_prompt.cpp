#include "window/text_prompt.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <limits>

#include "window/translations.h"

namespace quiz {

TextPrompt::TextPrompt(const QString& prompt, const QString& title, QWidget* parent)
    : QDialog(parent), prompt_label_(new QLabel(prompt)), field_(new QLineEdit) {
  setWindowTitle(title);
  setWindowModality(Qt::WindowModal);
  // A title and a close button (which cancels), but nothing to minimise or maximise.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  field_->setMaxLength(std::numeric_limits<int>::max());
  prompt_label_->setBuddy(field_);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(prompt_label_);
  layout->addWidget(field_);
  layout->addWidget(buttons);
  field_->setFocus();
}

QString TextPrompt::Ask(const QString& prompt, const QString& title, QWidget* parent) {
  EnsureQtTranslations();  // the buttons' texts are translated as they are made
  TextPrompt dialog(prompt, title, parent);
  return dialog.exec() == QDialog::Accepted ? dialog.Reply() : QString();
}

QString TextPrompt::Reply() const { return field_->text(); }

}  // namespace quiz
