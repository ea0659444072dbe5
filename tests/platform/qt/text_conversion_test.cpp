// What the programs show for the bytes of a name or a message.
#include "platform/qt/text_conversion.h"

#include <gtest/gtest.h>

#include "platform/errors/message_boxes.h"
#include "platform/qt/widget_message_boxes.h"

namespace platform {
namespace {

TEST(TextConversionTest, BytesAreShownAsTheTextTheyStandFor) {
  EXPECT_EQ(toDisplay("plain.car"), QStringLiteral("plain.car"));
  EXPECT_EQ(toDisplay(std::string_view("a\0b", 3)).size(), 3);
#ifndef _WIN32
  // UTF-8, the names of this system, and a name written on Windows, each as it was meant, also
  // side by side in one message.
  const QString citroen = QString::fromUtf8("Citro\xC3\xABn DS.car");
  EXPECT_EQ(toDisplay("Citro\xC3\xABn DS.car"), citroen);
  EXPECT_EQ(toDisplay("Citro\xEBn DS.car"), citroen);
  EXPECT_EQ(toDisplay("\x80uro \xC3\xA4 \xE4"),
            QString::fromUtf8("\xE2\x82\xACuro \xC3\xA4 \xC3\xA4"));
  EXPECT_FALSE(toDisplay("\xFF\xFE\xC3").contains(QChar::ReplacementCharacter));
#endif
}

#ifndef _WIN32
TEST(TextConversionTest, AMessageBoxShowsANameWrittenOnWindowsAsMeant) {
  PlatformMessageBox box(makeBox(BoxKind::Warning, "Unable to rename Citro\xEBn DS.cat to x!"),
                         nullptr);
  EXPECT_EQ(box.text(), QString::fromUtf8("Unable to rename Citro\xC3\xABn DS.cat to x!"));
}
#endif

}  // namespace
}  // namespace platform
