// The reading behind the cars-at-a-glance window: the figures of every car and the pictures in
// view, read by a thread pool of the window's own, the requests of the moment first, the results
// handed back on the window's thread. Only this file pair knows threads.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace paddock {

// The names of one generation of cars, back to back, as the reading needs them.
struct CarNames {
  std::string folder;
  std::string text;
  std::vector<std::uint32_t>
      ends;  // where each name ends in text; a name starts where the last ended

  std::size_t size() const { return ends.size(); }
  std::string_view name(std::size_t row) const {
    std::uint32_t begin = row == 0 ? 0 : ends[row - 1];
    return std::string_view(text).substr(begin, ends[row] - begin);
  }
};

struct FigureResult {
  std::uint32_t row;
  bool readable;
  std::array<std::uint32_t, 5> figures;  // weight, power, its rpm, torque, its rpm: IEEE bits
  std::string problem;                   // why the figures cannot be read
};

struct PictureRequest {
  QByteArray key;
  std::string folder;
  std::string name;  // empty: the car has no picture, and shows the placeholder
  std::string placeholderFolder;
  std::string placeholderName;
  int boxWidth;
  int boxHeight;
};

struct PictureResult {
  QByteArray key;
  QImage image;     // fitted to the box; null when not even the placeholder could be shown
  QString problem;  // why the car's own picture is not shown
};

// Decodes the request's picture at its box's size, the placeholder where the car has none or
// its own cannot be decoded (with the reason). Runs on any thread.
PictureResult decodeRequestedPicture(const PictureRequest& request);

// Reads the figures of one car, named as the folder's listing spells it, as the picture's click
// reads them. Runs on any thread.
FigureResult readCarFigures(std::string_view folder, std::string_view name, std::uint32_t row);

class CarReader : public QObject {
  Q_OBJECT

 public:
  using FiguresHandler = std::function<void(std::uint64_t generation, std::vector<FigureResult>)>;
  using PictureHandler = std::function<void(PictureResult)>;

  CarReader(FiguresHandler figures, PictureHandler pictures, QObject* parent = nullptr);
  ~CarReader() override;

  // Reads the figures of every car of this generation but those known already (a flag a car),
  // those asked for first; what is still to be read of an earlier generation is dropped.
  void readFigures(std::uint64_t generation, std::shared_ptr<const CarNames> names,
                   std::vector<bool> known);
  // Reads this car's figures before the others still to be read.
  void readFiguresFirst(std::uint64_t generation, std::uint32_t row);
  // Decodes a picture before anything else still to be read: the latest request first, as it is
  // what the player looks at now.
  void readPicture(PictureRequest request);
  // Drops every request still to be read and waits for the pictures and files being read now.
  void stop();

  // The pool's threads at work now (for tests).
  int activeThreads() const { return pool_.activeThreadCount(); }

 private:
  class Work;
  class Task;
  void startTasks();

  FiguresHandler figuresHandler_;
  PictureHandler picturesHandler_;
  std::shared_ptr<Work> work_;
  QThreadPool pool_;
};

}  // namespace paddock
