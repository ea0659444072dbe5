/*
 * Holds the inactive and active cars as one sorted list and gives it to the views as a flat table
 * of names, states, figures and pictures. A new list either updates the rows in place or resets
 * the table, and figures already read are kept. Figures and pictures come late: asking for a cell
 * can queue a read, and the reader's handlers store the result and announce the rows it changes. A
 * generation number ties figures to the list they were read for. Rows hold offsets into one shared
 * text, so a row means nothing without the text it was built with.
 */
#include "paddock/window/glance/car_table_model.h"

#include <QColor>
#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "paddock/car_spec/figure_format.h"
#include "paddock/placeholder_picture.h"
#include "paddock/window/glance/car_reader.h"
#include "platform/errors/program_error.h"
#include "platform/files/file_names.h"
#include "platform/index/folder_index.h"
#include "platform/qt/text_conversion.h"
#include "platform/text/case_folding.h"

namespace paddock {
namespace {

// The colours of the main window's two count captions: inactive cars green, active cars red.
const QColor kInactiveColour(0, 128, 0);
const QColor kActiveColour(255, 0, 0);

// Decoded pictures kept at most: a screenful of the largest tiles many times over, and a bound
// however many cars the folder holds.
constexpr qsizetype kPictureCacheBytes = qsizetype{64} << 20;

// Indexed by column number, as are the tips below: both must follow the order of CarColumn.
constexpr std::array<const char*, kCarColumnCount> kHeadings{
    "Picture", "Name",           "State",  "Weight (lb)", "Power (hp)",
    "at rpm",  "Torque (lb-ft)", "at rpm", "lb per hp"};
constexpr std::array<const char*, kCarColumnCount> kHeadingTips{
    "The car's picture",
    "The car's file name",
    "Active cars show in the game's hacks screen, inactive ones do not",
    "The car's weight in pounds",
    "The car's power in horsepower",
    "The engine speed of the power figure",
    "The car's torque in pound-feet",
    "The engine speed of the torque figure",
    "Pounds of weight for each horsepower: the lower, the quicker"};

// What is known of a row's figures. Both kRead and kUnreadable count as read, so an unreadable car
// is not asked for again; its reason stands in problems_ under the row's number.
constexpr std::uint8_t kNotRead = 0;
constexpr std::uint8_t kRead = 1;
constexpr std::uint8_t kUnreadable = 2;

// displayOf hands the data() of this view to Qt as a C string, so what is returned must end in a
// null, as these literals do.
std::string_view stateText(CarState state) {
  return state == CarState::Active ? "active" : "inactive";
}

// A name as one of the two lists gives it, with its folded key.
struct ListedName {
  // Both views point into storage owned elsewhere: the name into the caller's list, the key into
  // that list or into the folded strings of mergedNames. Those must outlive this entry.
  std::string_view name;
  std::string_view key;
  CarState state;
};

// Puts both lists into one order, by key and then by name, which rowOf later relies on for its
// search. Each list must already be sorted that way. The caller owns folded and must keep it as
// long as the result, since keys may point into it.
std::vector<ListedName> mergedNames(const platform::NameList& inactive,
                                    const platform::NameList& active,
                                    std::vector<std::string>& folded) {
  std::vector<ListedName> names;
  names.reserve(inactive.size() + active.size());
  auto add = [&](const platform::NameList& list, CarState state) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      std::string_view key = list.key(i);
      // A list may give an empty key for a name that is not empty; the key is then made here and
      // kept in folded.
      if (key.empty() && !list[i].empty()) {
        key = folded.emplace_back(platform::foldedName(list[i]));
      }
      names.push_back({list[i], key, state});
    }
  };
  // Room for one key a name is taken before the first is added. Without it a growing vector would
  // move its strings, and views of short ones, whose bytes lie inside the string object, would
  // dangle.
  folded.reserve(inactive.size() + active.size());
  add(inactive, CarState::Inactive);
  add(active, CarState::Active);
  // Each list is sorted already: one merge puts both in the order the lists sort names.
  auto middle = names.begin() + static_cast<std::ptrdiff_t>(inactive.size());
  std::inplace_merge(names.begin(), middle, names.end(),
                     [](const ListedName& a, const ListedName& b) {
                       // The name decides between equal keys, so names that differ in spelling
                       // alone still have a fixed order.
                       return a.key != b.key ? a.key < b.key : a.name < b.name;
                     });
  return names;
}

}  // namespace

// The columns without a figure give nullopt, and so does a number that is no column, such as the
// -1 Qt gives for an unsorted proxy. Callers use this as their test for a figure column.
std::optional<Figure> figureOfColumn(CarColumn column) {
  switch (column) {
    case CarColumn::Weight:
      return Figure::Weight;
    case CarColumn::Power:
      return Figure::Power;
    case CarColumn::PowerRpm:
      return Figure::PowerRpm;
    case CarColumn::Torque:
      return Figure::Torque;
    case CarColumn::TorqueRpm:
      return Figure::TorqueRpm;
    case CarColumn::PoundsPerHorsepower:
      return Figure::PoundsPerHorsepower;
    default:
      return std::nullopt;
  }
}

// The reader's handlers write straight into this model. They run on the window's thread, so the
// members they touch need no lock.
CarTableModel::CarTableModel(QObject* parent)
    : QAbstractTableModel(parent),
      text_(std::make_shared<std::string>()),
      reader_(new CarReader(
          [this](std::uint64_t generation, std::vector<FigureResult> results) {
            takeFigures(generation, results);
          },
          [this](PictureResult result) { takePicture(result); }, this)) {
  // The limit is in bytes because takePicture gives each picture's size in bytes as its cost. A
  // picture of 320 by 200 at 4 bytes a pixel costs 256,000, so 262 of them fit in 67,108,864.
  pictures_.setMaxCost(kPictureCacheBytes);
}

CarTableModel::~CarTableModel() {
  // The reader is a child object, and QObject deletes its children after this class's members are
  // gone. Stopping here ends the reading while the members its handlers use still exist.
  reader_->stop();
}

void CarTableModel::stopReading() {
  reader_->stop();
}

// The key without its last four bytes, by which a car is known again when its state or ending
// changes: a key of 11 bytes gives its first 7. A key shorter than four bytes gives an empty stem.
std::string_view CarTableModel::stemKeyOf(const Row& row) const {
  std::string_view key = keyOf(row);
  return key.substr(0, key.size() >= 4 ? key.size() - 4 : 0);
}

// Builds the new rows beside the old ones, compares them, and takes one of three ways: the same
// cars, the same stems with other states or spellings, or another set of cars, which resets the
// model.
void CarTableModel::showCars(const platform::FolderIndex* folderIndex,
                             const platform::NameList& inactive, const platform::NameList& active) {
  // The index is kept, not copied: pictureKey looks pictures up in it later, so it must live until
  // the next call replaces it. With null, every car gets the placeholder.
  index_ = folderIndex;
  folder_ = folderIndex != nullptr ? folderIndex->folder() : CarFolder;
  PictureFile placeholder = pictureFile(folderIndex, folder_, kPlaceholderPicture);
  placeholderFolder_ = placeholder.folder;
  placeholderName_ = placeholder.name;

  std::vector<std::string> folded;
  std::vector<ListedName> names = mergedNames(inactive, active, folded);
  // Name and key of each row stand back to back. With a first name and key of 8 bytes each, the
  // second row starts at 16, and its key follows its name there.
  auto text = std::make_shared<std::string>();
  std::vector<Row> rows;
  rows.reserve(names.size());
  std::size_t textSize = 0;
  for (const ListedName& listed : names) {
    textSize += listed.name.size() + listed.key.size();
  }
  text->reserve(textSize);
  for (const ListedName& listed : names) {
    // Sizes are held in 16 bits, so a name or a key may have at most 65,535 bytes.
    Row row{static_cast<std::uint32_t>(text->size()),
            static_cast<std::uint16_t>(listed.name.size()),
            static_cast<std::uint16_t>(listed.key.size()),
            listed.state,
            kNotRead,
            {}};
    text->append(listed.name);
    text->append(listed.key);
    rows.push_back(row);
  }

  // Rows are compared place by place, which works because both lists are in the same order. A
  // different stem means a different key, so when the loop ends early sameCars is false as well.
  bool sameStems = rows.size() == rows_.size();
  bool sameCars = sameStems;
  for (std::size_t i = 0; sameStems && i < rows.size(); ++i) {
    std::string_view newKey(text->data() + rows[i].at + rows[i].nameSize, rows[i].keySize);
    // The old keys are read through text_, which must therefore still be the old text here.
    std::string_view oldKey = keyOf(rows_[i]);
    sameStems = newKey.substr(0, newKey.size() >= 4 ? newKey.size() - 4 : 0) == stemKeyOf(rows_[i]);
    sameCars = sameCars && rows[i].state == rows_[i].state &&
               std::string_view(text->data() + rows[i].at, rows[i].nameSize) == nameOf(rows_[i]) &&
               newKey == oldKey;
  }
  // Nothing shown has changed, so the generation stays, results under way are still taken, and no
  // signal is sent. An empty list given to a new model also ends here.
  if (sameCars) {
    text_ = std::move(text);  // the index's names, which tests and sets compare, stay exact
    for (std::size_t i = 0; i < rows.size(); ++i) {
      rows_[i].at = rows[i].at;
    }
    return;
  }
  // From here takeFigures refuses batches read for the earlier list, and the sort filter's keys no
  // longer count as current.
  ++generation_;
  // The waiting rows are numbers in the old list. A picture that still arrives goes into the cache
  // without announcing a row, and the next pictureFor finds it there or asks again.
  waiting_.clear();
  if (sameStems) {
    // Only states (and spellings) changed: the rows stay, with their figures and their
    // selection in the views.
    for (std::size_t i = 0; i < rows.size(); ++i) {
      bool changed = rows[i].state != rows_[i].state;
      rows_[i].at = rows[i].at;
      rows_[i].nameSize = rows[i].nameSize;
      rows_[i].keySize = rows[i].keySize;
      rows_[i].state = rows[i].state;
      if (changed) {
        int row = static_cast<int>(i);
        emit dataChanged(index(row, 0), index(row, kCarColumnCount - 1));
      }
    }
    text_ = std::move(text);
  } else {
    beginResetModel();
    // Cars came or went behind the window: a picture may have changed with them, and those in
    // view are decoded again in moments.
    pictures_.clear();
    // The old rows and their text are kept together until carryFigures has looked up the old keys
    // in them.
    std::vector<Row> oldRows = std::move(rows_);
    std::shared_ptr<std::string> oldText = std::move(text_);
    rows_ = std::move(rows);
    text_ = std::move(text);
    // Done before the reset ends, so that views reading the model again find the carried figures
    // at once.
    carryFigures(oldRows, *oldText);
    endResetModel();
  }
  activeCount_ = static_cast<std::size_t>(std::count_if(
      rows_.begin(), rows_.end(), [](const Row& row) { return row.state == CarState::Active; }));
  // Counted afresh, since carried figures are read already; takeFigures adds to this number until
  // it equals the number of rows.
  figuresRead_ = static_cast<std::size_t>(std::count_if(
      rows_.begin(), rows_.end(), [](const Row& row) { return row.figureState != kNotRead; }));
  // Must come after the rows, the generation and the carried figures are in place, as the request
  // is made from all three.
  startReading();
  emit figuresArrived();
}

// A car that stays, or moves to the other state, keeps what was read of it: its file is the
// same.
void CarTableModel::carryFigures(const std::vector<Row>& oldRows, const std::string& oldText) {
  // The keys are views into oldText, so the map is good only while that text lives. Where old rows
  // share a stem, emplace keeps the first.
  std::unordered_map<std::string_view, std::size_t> readBefore;
  // The reasons are filed under old row numbers, so they are taken out and filed again. A
  // moved-from map has no promised content, hence the clear.
  std::unordered_map<std::uint32_t, std::string> oldProblems = std::move(problems_);
  problems_.clear();
  for (std::size_t i = 0; i < oldRows.size(); ++i) {
    const Row& row = oldRows[i];
    if (row.figureState != kNotRead) {
      std::string_view key(oldText.data() + row.at + row.nameSize, row.keySize);
      readBefore.emplace(key.substr(0, key.size() >= 4 ? key.size() - 4 : 0), i);
    }
  }
  if (readBefore.empty()) {
    return;
  }
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    auto found = readBefore.find(stemKeyOf(rows_[i]));
    if (found == readBefore.end()) {
      continue;
    }
    const Row& old = oldRows[found->second];
    rows_[i].figureState = old.figureState;
    rows_[i].figures = old.figures;
    if (old.figureState == kUnreadable) {
      // An unreadable car that moves from row 7 to row 5 has its reason moved from 7 to 5 too.
      problems_[static_cast<std::uint32_t>(i)] =
          oldProblems[static_cast<std::uint32_t>(found->second)];
    }
  }
}

// Copies the names, so the reading threads do not depend on text_, which showCars may replace
// meanwhile. Names of 8 and 10 bytes give the ends 8 and 18, and the second is read back as 10
// bytes from 8.
std::shared_ptr<const CarNames> CarTableModel::namesOfRows() const {
  auto names = std::make_shared<CarNames>();
  names->folder = folder_;
  names->ends.reserve(rows_.size());
  for (const Row& row : rows_) {
    names->text.append(nameOf(row));
    names->ends.push_back(static_cast<std::uint32_t>(names->text.size()));
  }
  return names;
}

// The flags stand in the same row order as namesOfRows, so flag and name of a car share one
// number.
void CarTableModel::startReading() {
  std::vector<bool> known(rows_.size());
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    known[i] = rows_[i].figureState != kNotRead;
  }
  reader_->readFigures(generation_, namesOfRows(), std::move(known));
}

void CarTableModel::takeFigures(std::uint64_t generation,
                                const std::vector<FigureResult>& results) {
  if (generation != generation_) {
    return;  // read from a folder that has changed since
  }
  // One change from the first row of the batch to its last: the reading's threads take a few
  // cars each in turn, so a batch holds short runs of rows a few apart, and a change a run
  // cost the filter and both views hundreds of updates a reading for the one repaint they make.
  std::uint32_t first = UINT32_MAX;
  // Starting from the largest and the smallest value, first <= last holds only once a row has been
  // taken. Rows 12, 15 and 13 give one change from 12 to 15.
  std::uint32_t last = 0;
  for (const FigureResult& result : results) {
    // A row already read is passed over, so figuresRead_ counts it once and can reach the number
    // of rows but not pass it.
    if (result.row >= rows_.size() || rows_[result.row].figureState != kNotRead) {
      continue;
    }
    Row& row = rows_[result.row];
    row.figureState = result.readable ? kRead : kUnreadable;
    row.figures = result.figures;
    if (!result.readable) {
      problems_[result.row] = result.problem;
    }
    ++figuresRead_;
    first = std::min(first, result.row);
    last = std::max(last, result.row);
  }
  if (first <= last) {
    emit dataChanged(index(static_cast<int>(first), 0),
                     index(static_cast<int>(last), kCarColumnCount - 1));
  }
  emit figuresArrived();
  // Unreadable cars count here too, so one bad file does not hold back completion. A further batch
  // of this generation that adds nothing would send the signal again.
  if (figuresRead_ == rows_.size()) {
    emit figuresComplete();
  }
}

// Stores the picture before announcing it, so that the repaint finds it in the cache. The cache
// owns the new object and may delete it or others to stay within its limit.
void CarTableModel::takePicture(const PictureResult& result) {
  // A null image has no bytes; the minimum of 1 keeps even a failed picture from being free, and
  // its problem is cached with it.
  qsizetype cost = std::max<qsizetype>(1, result.image.sizeInBytes());
  pictures_.insert(result.key, new CachedPicture{result.image, result.problem}, cost);
  auto waiting = waiting_.find(result.key);
  if (waiting == waiting_.end()) {
    return;
  }
  // The rows are moved out and the entry erased before any signal, because a view that answers by
  // asking for pictures changes waiting_.
  std::vector<int> rows = std::move(waiting.value());
  waiting_.erase(waiting);
  for (int row : rows) {
    if (row < rowCount()) {
      QModelIndex at = index(row, static_cast<int>(CarColumn::Picture));
      emit dataChanged(at, at);
    }
  }
}

// The box is part of the cache key, so pictures of the former size need no removal: they are
// simply not found under the new one, and age out.
void CarTableModel::setTilePictureSize(QSize box) {
  if (box == tileBox_) {
    return;
  }
  tileBox_ = box;
  // An empty table has no last row, and rowCount() - 1 would be -1.
  if (!rows_.empty()) {
    emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {TilePictureRole});
  }
}

// Texts are formatted when asked for, so a repaint is enough to show the new separator.
void CarTableModel::setDecimalSeparator(char separator) {
  if (separator == decimalSeparator_) {
    return;
  }
  decimalSeparator_ = separator;
  if (!rows_.empty()) {
    emit dataChanged(index(0, 0), index(rowCount() - 1, kCarColumnCount - 1));
  }
}

// A valid parent is a cell, and cells have no children in a flat table.
int CarTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int CarTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kCarColumnCount;
}

Qt::ItemFlags CarTableModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// The view points into the model's text and holds until the next showCars. The row is not checked
// here or in the accessors below: it must be from 0 to rowCount() - 1.
std::string_view CarTableModel::name(int row) const {
  return nameOf(rows_[static_cast<std::size_t>(row)]);
}

std::string_view CarTableModel::foldedName(int row) const {
  return keyOf(rows_[static_cast<std::size_t>(row)]);
}

CarState CarTableModel::state(int row) const {
  return rows_[static_cast<std::size_t>(row)].state;
}

// True for an unreadable car as well; figure() tells whether there is a value.
bool CarTableModel::figuresRead(int row) const {
  return rows_[static_cast<std::size_t>(row)].figureState != kNotRead;
}

// Works the value out from the stored bits at each call. Not read and unreadable both give
// nullopt.
std::optional<double> CarTableModel::figure(int row, Figure which) const {
  const Row& car = rows_[static_cast<std::size_t>(row)];
  if (car.figureState != kRead) {
    return std::nullopt;
  }
  const auto& bits = car.figures;
  return paddock::figureValues(bits[0], bits[1], bits[2], bits[3], bits[4])[which];
}

// The result points into storage, which the caller must keep while using it. A null figures
// pointer means not read yet or unreadable, and the flag beside it tells which.
FilteredCar CarTableModel::filteredCar(int row, CarFigureValues& storage) const {
  const Row& car = rows_[static_cast<std::size_t>(row)];
  const CarFigureValues* figures = nullptr;
  if (car.figureState == kRead) {
    const auto& bits = car.figures;
    storage = paddock::figureValues(bits[0], bits[1], bits[2], bits[3], bits[4]);
    figures = &storage;
  }
  return {keyOf(car), car.state, car.figureState != kNotRead, figures};
}

// Searches by key and then name, in the order mergedNames made. The spelling must match exactly: a
// name that differs in case alone has the same key but gives -1.
int CarTableModel::rowOf(std::string_view name) const {
  std::string key = platform::foldedName(name);
  auto found = std::lower_bound(rows_.begin(), rows_.end(), std::pair{std::string_view(key), name},
                                [this](const Row& row, const auto& wanted) {
                                  std::string_view rowKey = keyOf(row);
                                  return rowKey != wanted.first ? rowKey < wanted.first
                                                                : nameOf(row) < wanted.second;
                                });
  if (found == rows_.end() || nameOf(*found) != name) {
    return -1;
  }
  return static_cast<int>(found - rows_.begin());
}

QString CarTableModel::figureText(std::uint32_t bits) const {
  try {
    return QString::fromStdString(FormatFigure(bits, decimalSeparator_));
  } catch (const platform::ProgramError&) {
    return {};  // never: a car with such a figure counts as unreadable
  }
}

// Indexes 0, 1 and 3 are weight, power and torque; the two engine speeds are left to the tooltip
// to keep the line short.
QString CarTableModel::figureLine(const Row& row) const {
  if (row.figureState == kNotRead) {
    return QStringLiteral("...");
  }
  if (row.figureState == kUnreadable) {
    return QStringLiteral("no figures");
  }
  return figureText(row.figures[0]) + QStringLiteral(" lb, ") + figureText(row.figures[1]) +
         QStringLiteral(" hp, ") + figureText(row.figures[3]) + QStringLiteral(" lb-ft");
}

QVariant CarTableModel::displayOf(const Row& row, CarColumn column) const {
  switch (column) {
    case CarColumn::Picture:
      return {};
    case CarColumn::Name:
      return platform::toDisplay(nameOf(row));
    case CarColumn::State:
      return QString::fromLatin1(stateText(row.state).data());
    case CarColumn::PoundsPerHorsepower: {
      // The row's number is its distance from the start of rows_, so row must be a reference into
      // rows_, not a copy.
      std::optional<double> ratio =
          figure(static_cast<int>(&row - rows_.data()), Figure::PoundsPerHorsepower);
      if (!ratio) {
        return {};
      }
      char text[64];
      std::snprintf(text, sizeof text, "%.1f", *ratio);
      QString shown = QString::fromLatin1(text);
      // With a comma as separator, a ratio of 12.8 shows as "12,8".
      return shown.replace(QLatin1Char('.'), QLatin1Char(decimalSeparator_));
    }
    default:
      if (row.figureState != kRead) {
        return {};
      }
      // The five figures are stored in the order of their columns. Torque stands three columns
      // after Weight and so takes figures[3].
      return figureText(row.figures[static_cast<std::size_t>(column) -
                                    static_cast<std::size_t>(CarColumn::Weight)]);
  }
}

QString CarTableModel::toolTipOf(int row) const {
  const Row& car = rows_[static_cast<std::size_t>(row)];
  QString tip = platform::toDisplay(nameOf(car));
  if (car.figureState == kRead) {
    // The whole of the figures, which a tile's line may cut short.
    tip += QStringLiteral("\n") + figureText(car.figures[0]) + QStringLiteral(" lb, ") +
           figureText(car.figures[1]) + QStringLiteral(" hp at ") + figureText(car.figures[2]) +
           QStringLiteral(" rpm, ") + figureText(car.figures[3]) + QStringLiteral(" lb-ft at ") +
           figureText(car.figures[4]) + QStringLiteral(" rpm");
  }
  if (car.figureState == kUnreadable) {
    auto problem = problems_.find(static_cast<std::uint32_t>(row));
    tip += QStringLiteral("\nThe figures cannot be read: ");
    tip += problem != problems_.end() ? platform::toDisplay(problem->second) : QString();
  }
  // Looks in the cache alone, under the tile size: a tooltip requests no picture, and tells a
  // problem once a decoding at that size has met one.
  QByteArray key = pictureKey(row, tileBox_, nullptr);
  if (const CachedPicture* picture = pictures_.object(key);
      picture && !picture->problem.isEmpty()) {
    tip += QStringLiteral("\nThe picture cannot be shown: ") + picture->problem;
  }
  return tip;
}

// The key is the picture's name as the index spells it, with the box: "a.jpg" at 160 by 120 gives
// "a.jpg@160x120". Cars without a picture share one placeholder key for each size, so one decoding
// serves them all.
QByteArray CarTableModel::pictureKey(int row, QSize box, std::string* pictureName) const {
  std::string candidate =
      platform::replaceExtension(nameOf(rows_[static_cast<std::size_t>(row)]), ".jpg");
  std::optional<platform::FolderEntry> found;
  if (index_ != nullptr) {
    found = index_->find(candidate);
  }
  QByteArray size = "@" + QByteArray::number(box.width()) + "x" + QByteArray::number(box.height());
  // A folder of that name is no picture. pictureName is left as it was, empty in pictureFor, which
  // the request takes as the sign for the placeholder.
  if (!found || found->kind != platform::EntryKind::File) {
    // A "/" stands in no file name: the placeholder's pictures are apart from every car's.
    return "/placeholder" + size;
  }
  if (pictureName != nullptr) {
    *pictureName = found->name;
  }
  return QByteArray::fromStdString(found->name) + size;
}

// Gives the cached picture, or null after seeing to it that it is on its way. The pointer belongs
// to the cache and may die with the next insert, so callers copy the image at once.
const CarTableModel::CachedPicture* CarTableModel::pictureFor(int row, QSize box) const {
  std::string pictureName;
  QByteArray key = pictureKey(row, box, &pictureName);
  if (const CachedPicture* cached = pictures_.object(key)) {
    return cached;
  }
  auto waiting = waiting_.find(key);
  if (waiting != waiting_.end()) {
    // Repeated paints of one row add it once: asking for rows 4, 4 and 9 leaves 4 and 9. A row
    // that comes back later may stand twice, which costs one more repaint.
    if (waiting->empty() || waiting->back() != row) {
      waiting->push_back(row);
    }
    return nullptr;
  }
  // The entry marks the key as requested, so further calls join it instead of queueing the same
  // decoding again.
  waiting_.insert(key, {row});
  reader_->readPicture(
      {key, folder_, pictureName, placeholderFolder_, placeholderName_, box.width(), box.height()});
  return nullptr;
}

// Answers from what is known now. Though const, it can queue reads, so the cells a view paints
// decide what is read first.
QVariant CarTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) {
    return {};
  }
  const Row& row = rows_[static_cast<std::size_t>(index.row())];
  auto column = static_cast<CarColumn>(index.column());
  switch (role) {
    case Qt::DisplayRole:
      if (row.figureState == kNotRead && figureOfColumn(column)) {
        // In view before its turn: read it next.
        reader_->readFiguresFirst(generation_, static_cast<std::uint32_t>(index.row()));
      }
      return displayOf(row, column);
    case Qt::DecorationRole:
      if (column == CarColumn::Picture) {
        const CachedPicture* picture = pictureFor(index.row(), tablePictureSize());
        return picture != nullptr ? QVariant(picture->image) : QVariant();
      }
      return {};
    case TilePictureRole: {
      const CachedPicture* picture = pictureFor(index.row(), tileBox_);
      return picture != nullptr ? QVariant(picture->image) : QVariant();
    }
    case FigureLineRole:
      if (row.figureState == kNotRead) {
        reader_->readFiguresFirst(generation_, static_cast<std::uint32_t>(index.row()));
      }
      return figureLine(row);
    case StateRole:
      return static_cast<int>(row.state);
    // The name's own bytes rather than its display text, in the form rowOf compares.
    case NameBytesRole: {
      std::string_view name = nameOf(row);
      return QByteArray(name.data(), static_cast<qsizetype>(name.size()));
    }
    case Qt::ForegroundRole:
      if (column == CarColumn::State) {
        return row.state == CarState::Active ? kActiveColour : kInactiveColour;
      }
      return {};
    case Qt::TextAlignmentRole:
      if (figureOfColumn(column)) {
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
      }
      return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ToolTipRole:
      return toolTipOf(index.row());
    default:
      return {};
  }
}

QVariant CarTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Row headings go to the base class, which numbers them; the range check keeps section within
  // the two arrays.
  if (orientation != Qt::Horizontal || section < 0 || section >= kCarColumnCount) {
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  if (role == Qt::DisplayRole) {
    return QString::fromLatin1(kHeadings[static_cast<std::size_t>(section)]);
  }
  if (role == Qt::ToolTipRole) {
    return QString::fromLatin1(kHeadingTips[static_cast<std::size_t>(section)]);
  }
  return {};
}

}  // namespace paddock
