/*
 * Lets the player decide what happens to each car of a drop, and keeps the decisions in choices_,
 * which is indexed by the plan's cars and not by table rows. The constructor starts from the
 * default choices, fills the table and then connects its signals. After that a tick or a pick in a
 * choice box goes through choose(), which stores the choice and brings the row's other cells into
 * line. The dialog refers to the drop and its plan throughout, so the drop must outlive it.
 */
#include "paddock/window/pack_review_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/qt/text_conversion.h"

namespace paddock {
namespace {

QString fromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Each heading and line ends with its own newline, so the extra one before a later group shows as
// an empty line between groups.
QString groupsText(const std::vector<packs::ReviewGroup>& groups) {
  QString text;
  for (const packs::ReviewGroup& group : groups) {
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

// Enabled is the one flag set: the cell is drawn as live, not greyed, but cannot be selected,
// edited or ticked.
QTableWidgetItem* fixedItem(const QString& text = {}) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled);
  return item;
}

}  // namespace

PackReviewDialog::PackReviewDialog(packs::ReviewedDrop& drop, const ReviewLook& look,
                                   QWidget* parent)
    : QDialog(parent),
      plan_(drop.plan),
      rows_(packs::reviewRows(drop, look.decimalSeparator)),
      choices_(packs::defaultChoices(drop.plan)) {
  setWindowTitle(
      QString::fromUtf8(kReviewTitle.data(), static_cast<qsizetype>(kReviewTitle.size())));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(fromUtf8(packs::reviewHeading(plan_.state)), this));

  // The five columns and their headings follow the order of the Column enum; a change to one needs
  // the other.
  cars = new QTableWidget(static_cast<int>(rows_.size()), 5, this);
  cars->setHorizontalHeaderLabels({QString(), QString(), QStringLiteral("Car"),
                                   QStringLiteral("Figures"), QStringLiteral("To do")});
  cars->verticalHeader()->hide();
  // Three lines of figures, or a picture, whichever is taller.
  cars->verticalHeader()->setDefaultSectionSize(
      std::max(kReviewThumbnail.height + 8, fontMetrics().lineSpacing() * 3 + 12));
  cars->setSelectionMode(QAbstractItemView::NoSelection);
  cars->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cars->setWordWrap(false);
  std::vector<std::size_t> carOfRow;
  // Rows and plan cars are numbered apart: if row 0 shows the plan's car 3, carOfRow[0] is 3. The
  // delegate gets this map because the view hands it rows alone.
  for (std::size_t row = 0; row < rows_.size(); ++row) {
    addRow(static_cast<int>(row), rows_[row]);
    carOfRow.push_back(rows_[row].car);
  }
  thumbnails = new ReviewThumbnails(drop, std::move(carOfRow), kReviewThumbnail,
                                    boxedPicture(look.placeholder, kReviewThumbnail), this);
  cars->setItemDelegateForColumn(PictureColumn, thumbnails);
  QHeaderView* header = cars->horizontalHeader();
  header->setSectionResizeMode(CheckColumn, QHeaderView::ResizeToContents);
  header->setSectionResizeMode(PictureColumn, QHeaderView::Fixed);
  // 96 pixels of picture and 8 of margin make 104, the same width the delegate's sizeHint gives.
  header->resizeSection(PictureColumn, kReviewThumbnail.width + 8);
  // The figures whole; a long path gives way, and its tool tip shows it whole.
  header->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
  header->setSectionResizeMode(FiguresColumn, QHeaderView::ResizeToContents);
  header->setSectionResizeMode(ChoiceColumn, QHeaderView::ResizeToContents);
  cars->setMinimumSize(760, 300);
  // Connected only once the rows are filled, so that setting their first check states does not run
  // checkChanged.
  connect(cars, &QTableWidget::itemChanged, this, &PackReviewDialog::checkChanged);
  layout->addWidget(cars, 1);

  std::vector<packs::ReviewGroup> beside = packs::groupsBesideTheList(plan_);
  if (!beside.empty()) {
    auto* groups = new QPlainTextEdit(groupsText(beside), this);
    groups->setReadOnly(true);
    groups->setMaximumHeight(120);
    layout->addWidget(groups);
  }

  auto* buttons = new QDialogButtonBox(this);
  installButton = buttons->addButton(QStringLiteral("Install"), QDialogButtonBox::AcceptRole);
  cancelButton = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  installButton->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  resize(980, 560);
}

// Needs plan_ and choices_ in place, since car.car indexes both. The tick, the text and the choice
// box are all derived from the same stored choice, so they agree from the start.
void PackReviewDialog::addRow(int row, const packs::ReviewRow& car) {
  const packs::PlannedCar& planned = plan_.cars[car.car];
  packs::CarChoice choice = choices_[car.car];

  auto* check = new QTableWidgetItem();
  check->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
  check->setCheckState(packs::installs(choice) ? Qt::Checked : Qt::Unchecked);
  cars->setItem(row, CheckColumn, check);

  QTableWidgetItem* pictureItem = fixedItem();
  pictureItem->setToolTip(fromUtf8(car.pictureTip));
  cars->setItem(row, PictureColumn, pictureItem);

  QString name = fromUtf8(car.name) + QStringLiteral("\nfrom ") + fromUtf8(car.where);
  if (!car.takenBy.empty()) {
    name += QStringLiteral("\n") + fromUtf8(car.takenBy);
  }
  QTableWidgetItem* nameItem = fixedItem(name);
  nameItem->setToolTip(fromUtf8(car.where));
  cars->setItem(row, NameColumn, nameItem);

  QTableWidgetItem* figures = fixedItem(fromUtf8(car.figures));
  figures->setToolTip(fromUtf8(car.figuresTip));
  cars->setItem(row, FiguresColumn, figures);

  // In a row without a choice box this text shows the choice, and choose() rewrites it when the
  // tick changes.
  cars->setItem(row, ChoiceColumn,
                fixedItem(fromUtf8(packs::choiceText(choice, planned, plan_.state))));
  if (planned.group != packs::CarGroup::NameTaken) {
    return;
  }
  // Each entry carries its choice as item data, so the box is read and set by value and the order
  // of the offered choices does not matter.
  auto* box = new QComboBox(cars);
  for (packs::CarChoice offered : car.choices) {
    box->addItem(fromUtf8(packs::choiceText(offered, planned, plan_.state)),
                 static_cast<int>(offered));
  }
  box->setCurrentIndex(box->findData(static_cast<int>(choice)));
  // activated comes from the user's picks and not from setCurrentIndex, so choose() can set the
  // box without being called again from here.
  connect(box, &QComboBox::activated, this, [this, row, box](int index) {
    choose(row, static_cast<packs::CarChoice>(box->itemData(index).toInt()));
  });
  cars->setCellWidget(row, ChoiceColumn, box);
}

// Null when the row has no choice box, which choose() uses to tell the two kinds of row apart.
QComboBox* PackReviewDialog::choiceBox(int row) const {
  return qobject_cast<QComboBox*>(cars->cellWidget(row, ChoiceColumn));
}

// itemChanged reports a change in any column, so other cells are turned away first. A bare tick
// does not say which choice is meant; choiceWhenChecked picks it from the planned car.
void PackReviewDialog::checkChanged(QTableWidgetItem* item) {
  if (item->column() != CheckColumn) {
    return;
  }
  const packs::PlannedCar& planned = plan_.cars[rows_[static_cast<std::size_t>(item->row())].car];
  choose(item->row(), packs::choiceWhenChecked(planned, item->checkState() == Qt::Checked));
}

// The check box and the choice box always say the same.
void PackReviewDialog::choose(int row, packs::CarChoice choice) {
  choices_[rows_[static_cast<std::size_t>(row)].car] = choice;
  QTableWidgetItem* check = cars->item(row, CheckColumn);
  Qt::CheckState state = packs::installs(choice) ? Qt::Checked : Qt::Unchecked;
  if (check->checkState() != state) {
    // Without the blocker this tick would come back through checkChanged, which would store the
    // choice a bare tick stands for over the one just picked in the box.
    QSignalBlocker quiet(cars);
    check->setCheckState(state);
  }
  if (QComboBox* box = choiceBox(row)) {
    box->setCurrentIndex(box->findData(static_cast<int>(choice)));
  } else {
    QSignalBlocker quiet(cars);
    const packs::PlannedCar& planned = plan_.cars[rows_[static_cast<std::size_t>(row)].car];
    cars->item(row, ChoiceColumn)
        ->setText(fromUtf8(packs::choiceText(choice, planned, plan_.state)));
  }
}

std::optional<std::vector<packs::CarChoice>> WidgetPackReview::review(packs::ReviewedDrop& drop) {
  // An installed responder answers before a dialog is built, so no window opens.
  if (PackReview* responder = ScopedReviewResponder::current()) {
    return responder->review(drop);
  }
  PackReviewDialog dialog(drop, look_, owner_);
  // Cancel, Escape and closing the window all end as not accepted, and the edited choices are
  // dropped with the dialog.
  if (dialog.exec() != QDialog::Accepted) {
    return std::nullopt;
  }
  return dialog.choices();
}

}  // namespace paddock
