#include "paddock/window/pack_review_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "paddock/packs/pack_texts.h"
#include "platform/qt/text_conversion.h"

namespace paddock {
namespace {

// The review's texts are UTF-8 whatever the system's code page.
QString fromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString groupsText(const packs::PackPlan& plan) {
  QString text;
  for (const packs::ReviewGroup& group : packs::reviewGroups(plan)) {
    if (!text.isEmpty()) {
      text += QStringLiteral("\n");
    }
    text += fromUtf8(group.heading) + QStringLiteral("\n");
    for (const std::string& line : group.lines) {
      text += QStringLiteral("    ") + fromUtf8(line) + QStringLiteral("\n");
    }
  }
  return text;
}

// The first taken car as it would be named: what the choice means for this drop.
QString freeNameExample(const packs::PackPlan& plan) {
  for (const packs::PlannedCar& car : plan.cars) {
    if (car.group == packs::CarGroup::NameTaken) {
      return platform::toDisplay(car.stem + " (2)" + std::string(packs::extensionFor(plan.state)));
    }
  }
  return {};
}

}  // namespace

PackReviewDialog::PackReviewDialog(const packs::PackPlan& plan, QWidget* parent) : QDialog(parent) {
  setWindowTitle(
      QString::fromUtf8(kReviewTitle.data(), static_cast<qsizetype>(kReviewTitle.size())));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(
      plan.state == CarState::Active
          ? QStringLiteral("These cars are to be added to the active cars (\".car\"):")
          : QStringLiteral("These cars are to be added to the inactive cars (\".cat\"):"),
      this));
  auto* groups = new QPlainTextEdit(groupsText(plan), this);
  groups->setReadOnly(true);
  groups->setMinimumSize(480, 260);
  layout->addWidget(groups);

  skipButton = new QRadioButton(QStringLiteral("Skip the cars whose name is taken"), this);
  freeNameButton = new QRadioButton(
      QStringLiteral("Install them under a free name, such as \"%1\"").arg(freeNameExample(plan)),
      this);
  skipButton->setChecked(true);
  bool anyTaken = plan.count(packs::CarGroup::NameTaken) > 0;
  skipButton->setVisible(anyTaken);
  freeNameButton->setVisible(anyTaken);
  layout->addWidget(skipButton);
  layout->addWidget(freeNameButton);

  auto* buttons = new QDialogButtonBox(this);
  installButton = buttons->addButton(QStringLiteral("Install"), QDialogButtonBox::AcceptRole);
  cancelButton = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  installButton->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

packs::ConflictChoice PackReviewDialog::choice() const {
  return freeNameButton->isChecked() ? packs::ConflictChoice::FreeName
                                     : packs::ConflictChoice::Skip;
}

std::optional<packs::ConflictChoice> WidgetPackReview::review(const packs::PackPlan& plan) {
  if (PackReview* responder = ScopedReviewResponder::current()) {
    return responder->review(plan);
  }
  PackReviewDialog dialog(plan, owner_);
  if (dialog.exec() != QDialog::Accepted) {
    return std::nullopt;
  }
  return dialog.choice();
}

}  // namespace paddock
