// scale_icon: writes a program icon at another size, for the icon theme of a Linux desktop,
// which wants each icon at its standard sizes. An icon drawn for 32 by 32 pixels is scaled by
// whole multiples pixel for pixel, so that its edges stay sharp, and smoothly otherwise.
#include <QImage>
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: scale_icon <icon.png> <size> <out.png>\n", stderr);
    return 2;
  }
  QImage icon(QString::fromLocal8Bit(argv[1]));
  int size = std::stoi(argv[2]);
  if (icon.isNull() || size <= 0) {
    std::fprintf(stderr, "scale_icon: cannot read %s as a picture\n", argv[1]);
    return 1;
  }
  bool wholeMultiple = size % icon.width() == 0 && size % icon.height() == 0;
  QImage scaled = icon.convertToFormat(QImage::Format_ARGB32)
                      .scaled(size, size, Qt::IgnoreAspectRatio,
                              wholeMultiple ? Qt::FastTransformation : Qt::SmoothTransformation);
  if (!scaled.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
    std::fprintf(stderr, "scale_icon: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
