// The review of a drop before anything is written: what it holds in three groups and what it
// refuses, with the player's choice for cars whose name is taken. A seam, so that tests answer
// it as they answer message boxes.
#pragma once

#include <QDialog>
#include <optional>

#include "paddock/packs/pack_install.h"
#include "paddock/packs/pack_plan.h"
#include "platform/errors/scoped_responder.h"

class QPushButton;
class QRadioButton;

namespace paddock {

class PackReview {
 public:
  virtual ~PackReview() = default;
  // The choice for taken names, or nothing when the player cancels.
  virtual std::optional<packs::ConflictChoice> review(const packs::PackPlan& plan) = 0;
};

// The dialog on screen, or, while a test has installed a responder, that responder.
class WidgetPackReview : public PackReview {
 public:
  explicit WidgetPackReview(QWidget* owner) : owner_(owner) {}
  std::optional<packs::ConflictChoice> review(const packs::PackPlan& plan) override;

 private:
  QWidget* owner_;
};

using ScopedReviewResponder = platform::ScopedResponder<PackReview>;

inline constexpr std::string_view kReviewTitle = "Add cars";

class PackReviewDialog : public QDialog {
  Q_OBJECT

 public:
  PackReviewDialog(const packs::PackPlan& plan, QWidget* parent = nullptr);
  packs::ConflictChoice choice() const;

  QPushButton* installButton;
  QPushButton* cancelButton;
  QRadioButton* skipButton;      // the default
  QRadioButton* freeNameButton;  // shown only when a name is taken
};

}  // namespace paddock
