#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

#include "platform/qt/palette_style.h"

namespace platform {

// A desktop style may follow the theme instead of the window (or draw dark buttons on the light
// window); Fusion follows the window.
void useStyleThatFollowsThePalette() {
  if (QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0) {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  }
}

}  // namespace platform
