#include "platform/files/folder_scan.h"

namespace platform {
namespace {

// The coarsest step a time in nanoseconds can have been kept in: a time on a whole 2 s may come
// from FAT, one on a whole second from exFAT, and so on down to the nanosecond. A finer file
// system's time falls on a coarse step only by chance, and then costs one read more.
long long stepOf(long long time) {
  constexpr long long kSteps[] = {2'000'000'000, 1'000'000'000, 100'000'000, 10'000'000, 1'000'000,
                                  100'000,       10'000,        1'000,       100,        10};
  for (long long step : kSteps) {
    if (time % step == 0) {
      return step;
    }
  }
  return 1;
}

// A change made after takenAt gets a time of at least takenAt, kept in time's steps: it shows
// as another time unless takenAt lies within the step that begins at time.
bool laterChangesShow(long long time, long long takenAt) {
  return time == 0 || takenAt >= time + stepOf(time);
}

}  // namespace

bool FolderStamp::tellsLaterChanges() const {
  return known && laterChangesShow(modified, takenAt) && laterChangesShow(changed, takenAt);
}

}  // namespace platform
