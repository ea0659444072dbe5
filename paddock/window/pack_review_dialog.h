// The review of a drop before anything is named: a list of its cars, each with its picture, name,
// figures, a check box and, for a name that is taken, the choice of skip, a free name or replace;
// below it the cars already there and what is refused. A seam, so that tests answer it as they
// answer message boxes.
#pragma once

#include <QDialog>
#include <optional>
#include <vector>

#include "paddock/packs/drop_review.h"
#include "paddock/packs/review_choices.h"
#include "paddock/packs/review_rows.h"
#include "paddock/window/review_thumbnails.h"
#include "platform/errors/scoped_responder.h"

class QComboBox;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace paddock {

class PackReview {
 public:
  virtual ~PackReview() = default;
  // A choice for each of the plan's cars, or nothing when the player cancels.
  virtual std::optional<std::vector<packs::CarChoice>> review(packs::ReviewedDrop& drop) = 0;
};

// How the review draws what the pack does not bring: the window's own placeholder picture, and
// the user's decimal separator.
struct ReviewLook {
  platform::RgbImage placeholder;
  char decimalSeparator = '.';
};

// The dialog on screen, or, while a test has installed a responder, that responder.
class WidgetPackReview : public PackReview {
 public:
  WidgetPackReview(QWidget* owner, ReviewLook look) : owner_(owner), look_(std::move(look)) {}
  std::optional<std::vector<packs::CarChoice>> review(packs::ReviewedDrop& drop) override;

 private:
  QWidget* owner_;
  ReviewLook look_;
};

using ScopedReviewResponder = platform::ScopedResponder<PackReview>;

inline constexpr std::string_view kReviewTitle = "Add cars";

// The size the review shows pictures at; they are decoded to cover it.
inline constexpr packs::ThumbnailBox kReviewThumbnail{96, 60};

class PackReviewDialog : public QDialog {
  Q_OBJECT

 public:
  // The list's columns.
  enum Column { CheckColumn, PictureColumn, NameColumn, FiguresColumn, ChoiceColumn };

  PackReviewDialog(packs::ReviewedDrop& drop, const ReviewLook& look, QWidget* parent = nullptr);
  // One for each of the plan's cars.
  std::vector<packs::CarChoice> choices() const { return choices_; }

  QTableWidget* cars;  // a row for each car to install or whose name is taken
  QPushButton* installButton;
  QPushButton* cancelButton;
  // The row's choice box, for a car whose name is taken; else none.
  QComboBox* choiceBox(int row) const;
  // The pictures, decoded as their rows are painted.
  ReviewThumbnails* thumbnails;

 private:
  void addRow(int row, const packs::ReviewRow& car);
  void checkChanged(QTableWidgetItem* item);
  void choose(int row, packs::CarChoice choice);

  const packs::PackPlan& plan_;
  std::vector<packs::ReviewRow> rows_;
  std::vector<packs::CarChoice> choices_;
};

}  // namespace paddock
