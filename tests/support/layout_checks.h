// Checks of a window against its form as a test writes it out by hand, as it stands on the
// screen: each control drawn at its place with its caption, hint, state, font and colours, the
// fonts the controls really draw with, the tab order and the accelerators. The written form says
// what the window should be, independently of the table the window is built from; these say
// whether the window a player gets is that.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QColor>
#include <QFontDatabase>
#include <QFontInfo>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRect>
#include <QSignalSpy>
#include <QSize>
#include <QTest>
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/qt/file_list_box.h"
#include "platform/qt/form_builder.h"
#include "platform/qt/picture_view.h"
#include "tests/support/window_look.h"

namespace testing_support {

// A font as the form names it; no family stands for the window's own font.
struct WrittenFont {
  const char* family = nullptr;
  int pixels = 0;
  bool bold = false;
  bool italic = false;
};

// How a control stands as the window opens.
enum class Start {
  Offered,   // shown and enabled
  Disabled,  // shown, disabled
  Hidden,    // hidden and disabled
};

// A control's font and colours as the form gives them.
struct WrittenLook {
  WrittenFont font;                  // {} for the window's
  std::optional<QColor> text;        // a label's text colour; none for the window text colour
  std::optional<QColor> background;  // a label's own background; none for the window's
};

// One control as the form gives it.
struct WrittenControl {
  const char* name;
  platform::ControlKind kind;
  QRect place;
  WrittenLook look;
  Start start;
  int tabOrder;  // -1 for a control that takes no focus
  // A label's or button's caption, a file list's mask; nullptr where the window's start-up puts
  // a text of its own there.
  const char* caption;
  const char* hint;  // "" for none
};

// A row of a written form, as a call: a form's table keeps one line a control that way.
inline WrittenControl control(const char* name, platform::ControlKind kind, QRect place,
                              WrittenLook look, Start start, int tabOrder, const char* caption,
                              const char* hint) {
  return {name, kind, place, std::move(look), start, tabOrder, caption, hint};
}

struct WrittenForm {
  QString caption;
  QSize clientSize;
  WrittenFont font;
  std::vector<WrittenControl> controls;
};

inline bool isOfItsKind(const QWidget& control, platform::ControlKind kind) {
  switch (kind) {
    case platform::ControlKind::Label:
      return qobject_cast<const QLabel*>(&control) != nullptr;
    case platform::ControlKind::Button:
      return qobject_cast<const QPushButton*>(&control) != nullptr;
    case platform::ControlKind::Picture:
      return qobject_cast<const platform::PictureView*>(&control) != nullptr;
    case platform::ControlKind::List:
      return qobject_cast<const QListWidget*>(&control) != nullptr;
    case platform::ControlKind::FileList:
      return qobject_cast<const platform::FileListBox*>(&control) != nullptr;
  }
  return false;
}

// What the caption column gives for the control: a caption, or a file list's mask.
inline QString captionOf(const QWidget& control) {
  if (auto* label = qobject_cast<const QLabel*>(&control)) {
    return label->text();
  }
  if (auto* button = qobject_cast<const QAbstractButton*>(&control)) {
    return button->text();
  }
  if (auto* list = qobject_cast<const platform::FileListBox*>(&control)) {
    return QString::fromStdString(list->mask());
  }
  return {};
}

inline QWidget* controlNamed(const QWidget& window, const char* name) {
  return window.findChild<QWidget*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

// Every control of the form, as the window first shows it, and no other: of its kind, drawn at its
// place (a label as tall as its font's line where the form gives less, growing upwards), with its
// caption, hint and first state. Labels centre their one line; no button is the window's default.
inline void expectControlsAsWritten(const QWidget& window, const WrittenForm& form) {
  for (const WrittenControl& written : form.controls) {
    SCOPED_TRACE(written.name);
    QWidget* control = controlNamed(window, written.name);
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(isOfItsKind(*control, written.kind));
    auto* label = qobject_cast<QLabel*>(control);
    EXPECT_EQ(control->geometry(), label ? placeForLine(written.place, *label) : written.place);
    if (written.caption != nullptr) {
      EXPECT_EQ(captionOf(*control), QString::fromUtf8(written.caption));
    }
    EXPECT_EQ(control->toolTip(), QString::fromUtf8(written.hint));
    EXPECT_EQ(control->isVisible(), written.start != Start::Hidden);
    EXPECT_EQ(control->isEnabled(), written.start == Start::Offered);
    if (label != nullptr) {
      EXPECT_EQ(label->alignment(), Qt::AlignHCenter | Qt::AlignTop);
      EXPECT_FALSE(label->wordWrap());
    }
    if (auto* button = qobject_cast<QPushButton*>(control)) {
      EXPECT_FALSE(button->isDefault());
      EXPECT_FALSE(button->autoDefault());
    }
  }
  std::size_t named = 0;
  for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    named += child->objectName().isEmpty() || child->isWindow() ? 0 : 1;
  }
  EXPECT_EQ(named, form.controls.size());
}

inline void expectFontAsWritten(const QFont& font, const WrittenFont& written) {
  EXPECT_EQ(font.family(), QString::fromLatin1(written.family));
  EXPECT_EQ(font.pixelSize(), written.pixels);
  EXPECT_EQ(font.bold(), written.bold);
  EXPECT_EQ(font.italic(), written.italic);
}

// What the control really draws with is the family its font asks for or one of that family's
// stand-ins, wherever one of them is installed.
inline void expectDrawnInALayoutFamily(const QWidget& control, const QString& asked) {
  const QStringList families = platform::layoutFamilies(asked);
  const QStringList installed = QFontDatabase::families();
  const bool anyInstalled = std::any_of(families.begin(), families.end(), [&](const QString& f) {
    return installed.contains(f, Qt::CaseInsensitive);
  });
  if (anyInstalled) {
    const QString drawn = QFontInfo(control.font()).family();
    EXPECT_TRUE(families.contains(drawn, Qt::CaseInsensitive))
        << "asked for " << asked.toStdString() << ", drawn in " << drawn.toStdString();
  }
}

// Each control asks for its written font, the window's where it names none, and draws in it or
// a stand-in; a label's text and background colours are the written ones in every state, the
// window's text colour and no background of its own where the form gives none.
inline void expectFontsAndColoursAsWritten(const QWidget& window, const WrittenForm& form) {
  expectFontAsWritten(window.font(), form.font);
  for (const WrittenControl& written : form.controls) {
    SCOPED_TRACE(written.name);
    QWidget* control = controlNamed(window, written.name);
    ASSERT_NE(control, nullptr);
    const WrittenFont& font = written.look.font.family != nullptr ? written.look.font : form.font;
    expectFontAsWritten(control->font(), font);
    expectDrawnInALayoutFamily(*control, QString::fromLatin1(font.family));
    if (written.kind != platform::ControlKind::Label) {
      continue;
    }
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Disabled}) {
      EXPECT_EQ(control->palette().color(group, QPalette::WindowText),
                written.look.text.value_or(window.palette().color(group, QPalette::WindowText)));
      if (written.look.background) {
        EXPECT_EQ(control->palette().color(group, QPalette::Window), *written.look.background);
      }
    }
    EXPECT_EQ(control->autoFillBackground(), written.look.background.has_value());
  }
}

// The controls that take the focus as Tab moves it from the first of them round to it again.
inline std::vector<QWidget*> focusChainFrom(QWidget* first) {
  std::vector<QWidget*> chain;
  QWidget* widget = first;
  do {
    if (widget->focusPolicy() & Qt::TabFocus) {
      chain.push_back(widget);
    }
    widget = widget->nextInFocusChain();
  } while (widget != first && chain.size() < 100);
  return chain;
}

// The form's controls that take the focus, in their tab order.
inline std::vector<QWidget*> inTabOrder(const QWidget& window, const WrittenForm& form,
                                        std::optional<platform::ControlKind> only = {}) {
  std::vector<const WrittenControl*> focusable;
  for (const WrittenControl& written : form.controls) {
    if (written.tabOrder >= 0 && (!only || written.kind == *only)) {
      focusable.push_back(&written);
    }
  }
  std::sort(
      focusable.begin(), focusable.end(),
      [](const WrittenControl* a, const WrittenControl* b) { return a->tabOrder < b->tabOrder; });
  std::vector<QWidget*> controls;
  for (const WrittenControl* written : focusable) {
    controls.push_back(controlNamed(window, written->name));
  }
  return controls;
}

// Tab moves through the controls that take the focus in their written tab order, and through no
// other.
inline void expectTabOrderAsWritten(const QWidget& window, const WrittenForm& form) {
  const std::vector<QWidget*> expected = inTabOrder(window, form);
  ASSERT_FALSE(expected.empty());
  ASSERT_EQ(std::count(expected.begin(), expected.end(), nullptr), 0);
  EXPECT_EQ(focusChainFrom(expected.front()), expected);
}

// Alt and the letter a button's caption marks press the first button in tab order whose caption
// marks that letter, as Windows does, with every button shown and enabled. The buttons' handlers
// are cut off first: only the press itself is looked at.
inline void expectAcceleratorsPressTheFirstButtonThatCarriesThem(QWidget& window,
                                                                 const WrittenForm& form) {
  std::vector<QPushButton*> buttons;
  std::vector<std::unique_ptr<QSignalSpy>> clicks;
  for (QWidget* control : inTabOrder(window, form, platform::ControlKind::Button)) {
    auto* button = qobject_cast<QPushButton*>(control);
    ASSERT_NE(button, nullptr);
    QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
    button->setVisible(true);
    button->setEnabled(true);
    buttons.push_back(button);
    clicks.push_back(std::make_unique<QSignalSpy>(button, &QAbstractButton::clicked));
  }
  for (QPushButton* button : buttons) {
    const QKeySequence accelerator = QKeySequence::mnemonic(button->text());
    ASSERT_FALSE(accelerator.isEmpty()) << button->text().toStdString();
    auto first = std::find_if(buttons.begin(), buttons.end(), [&](QPushButton* other) {
      return QKeySequence::mnemonic(other->text()) == accelerator;
    });
    const std::size_t pressed = static_cast<std::size_t>(first - buttons.begin());
    SCOPED_TRACE(button->text().toStdString() + " presses " + (*first)->text().toStdString());
    QTest::keyClick(&window, accelerator[0].key(), Qt::AltModifier);
    // The press comes as an animated click a moment later.
    EXPECT_TRUE(!clicks[pressed]->isEmpty() || clicks[pressed]->wait(10000));
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      EXPECT_EQ(clicks[i]->size(), i == pressed ? 1 : 0) << buttons[i]->text().toStdString();
      clicks[i]->clear();
    }
  }
}

}  // namespace testing_support
