// Captions that keep to the room the layout gives them in whatever fonts stand in for the
// layout's: a font is condensed as much as its widest text needs, and a label as short as its
// font's line is made taller.
#pragma once

#include <QStringList>

class QFont;
class QLabel;
class QPushButton;

namespace platform {

// Condenses the label's font, never making it smaller, until each of texts fits the label's
// width on one line; and makes the label as tall as the font's line where it is shorter, growing
// upwards, so that descenders are not cut and what lies below stays clear.
void fitTexts(QLabel& label, const QStringList& texts);
// Shows a text that changes while the program runs (a file name) as the fixed captions are
// fitted: the label's laid-out font condensed as far as the text needs and, where even the
// narrowest is not enough, the text elided in the middle, so that its start and its end (a
// file's extension) stay readable.
void showFitted(QLabel& label, const QFont& laidOutFont, const QString& text);
// The same for a button's captions, within the room its style leaves for the caption; a "&"
// marks an accelerator and takes no room.
void fitTexts(QPushButton& button, const QStringList& captions);

}  // namespace platform
