// The cars of the car folder in both states as one table, for the cars-at-a-glance window: a
// row a car in the order the lists sort names, its figures and pictures filled in as the reading
// brings them.
#pragma once

#include <QAbstractTableModel>
#include <QByteArray>
#include <QCache>
#include <QHash>
#include <QImage>
#include <QSize>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "paddock/car_filter.h"
#include "paddock/car_folder.h"
#include "platform/index/name_list.h"

namespace platform {
class FolderIndex;
}

namespace paddock {

class CarReader;
struct CarNames;
struct FigureResult;
struct PictureResult;

enum class CarColumn {
  Picture,
  Name,
  State,
  Weight,
  Power,
  PowerRpm,
  Torque,
  TorqueRpm,
  PoundsPerHorsepower,
};
inline constexpr int kCarColumnCount = 9;

// The figure a column shows; none for the picture, the name and the state.
std::optional<Figure> figureOfColumn(CarColumn column);

// The roles beyond Qt's own that the views ask for.
enum CarRole {
  TilePictureRole = Qt::UserRole + 1,  // the picture at the tiles' size
  StateRole,                           // CarState as an int
  FigureLineRole,                      // the figures in one short line, for a tile
  NameBytesRole,                       // the file name as the file system spells it (QByteArray)
};

class CarTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit CarTableModel(QObject* parent = nullptr);
  ~CarTableModel() override;

  // Shows the cars of the two lists of the car folder's index. Cars that stay keep their
  // figures, and so do moved cars; the rows change in place where only states changed, and the
  // model is reset otherwise.
  void showCars(const platform::FolderIndex* index, const platform::NameList& inactive,
                const platform::NameList& active);
  // Drops every reading still to come (the window is closing).
  void stopReading();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // What the sorting and the filter compare, straight from the rows.
  std::string_view name(int row) const;
  std::string_view foldedName(int row) const;
  CarState state(int row) const;
  bool figuresRead(int row) const;                     // read, or found unreadable
  const CarFigureValues* figureValues(int row) const;  // nullptr unless read and readable
  std::optional<double> figure(int row, Figure which) const;
  FilteredCar filteredCar(int row, CarFigureValues& storage) const;

  // The row of a car by its name, or -1.
  int rowOf(std::string_view name) const;

  // The size of the tiles' pictures; another size decodes the pictures again at that size.
  void setTilePictureSize(QSize box);
  QSize tilePictureSize() const { return tileBox_; }
  static QSize tablePictureSize() { return {48, 36}; }

  void setDecimalSeparator(char separator);

  std::size_t figuresReadCount() const { return figuresRead_; }
  std::size_t activeCount() const { return activeCount_; }
  std::uint64_t generation() const { return generation_; }
  // Pictures held decoded, for tests and benches.
  int cachedPictures() const { return pictures_.count(); }

 signals:
  // Figures arrived (a batch of them): the counts, the sorting and the filter may follow.
  void figuresArrived();
  // Every figure of this generation is read.
  void figuresComplete();

 private:
  struct Row {
    std::uint32_t at;  // the name, then its folded key, in text_
    std::uint16_t nameSize;
    std::uint16_t keySize;
    CarState state;
    std::uint8_t figureState;  // 0 not read, 1 read, 2 unreadable
    std::array<std::uint32_t, 5> figures;
  };
  struct CachedPicture {
    QImage image;
    QString problem;
  };

  std::string_view keyOf(const Row& row) const {
    return {text_->data() + row.at + row.nameSize, row.keySize};
  }
  std::string_view nameOf(const Row& row) const { return {text_->data() + row.at, row.nameSize}; }
  // The name without its extension, folded: what a car keeps when it moves.
  std::string_view stemKeyOf(const Row& row) const;

  void takeFigures(std::uint64_t generation, const std::vector<FigureResult>& results);
  void takePicture(const PictureResult& result);
  std::shared_ptr<const CarNames> namesOfRows() const;
  void startReading();
  QString figureText(std::uint32_t bits) const;
  QString figureLine(const Row& row) const;
  QVariant displayOf(const Row& row, CarColumn column) const;
  QString toolTipOf(int row) const;
  // The picture at that box, from the cache or asked of the reading; null while it is read.
  const CachedPicture* pictureFor(int row, QSize box) const;
  QByteArray pictureKey(int row, QSize box, std::string* pictureName) const;
  void carryFigures(const std::vector<Row>& oldRows, const std::string& oldText);

  std::shared_ptr<std::string> text_;
  std::vector<Row> rows_;
  std::unordered_map<std::uint32_t, std::string> problems_;  // rows whose figures are unreadable
  const platform::FolderIndex* index_ = nullptr;
  std::string folder_;
  std::string placeholderFolder_;
  std::string placeholderName_;
  std::uint64_t generation_ = 0;
  std::size_t figuresRead_ = 0;
  std::size_t activeCount_ = 0;
  QSize tileBox_{160, 120};
  char decimalSeparator_ = '.';
  mutable QCache<QByteArray, CachedPicture> pictures_;
  // Pictures asked for and not there yet, with the rows that wait for them.
  mutable QHash<QByteArray, std::vector<int>> waiting_;
  CarReader* reader_;
};

}  // namespace paddock
