// Checks of a window built from its layout table, as it stands on the screen: each row's control
// drawn at the row's place with its caption, hint, state, font and colours, the fonts the controls
// really draw with, the focus chain and the accelerators. The table says what the window should
// be; these say whether the window a player gets is that.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFontDatabase>
#include <QFontInfo>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/file_list_box.h"
#include "platform/qt/form_builder.h"
#include "platform/qt/picture_view.h"
#include "tests/support/window_look.h"

namespace testing_support {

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

inline QString captionOf(const QWidget& control) {
  if (auto* label = qobject_cast<const QLabel*>(&control)) {
    return label->text();
  }
  return qobject_cast<const QAbstractButton*>(&control)->text();
}

// The window's control of each row, in the table's order; a row without one fails the test.
inline std::vector<QWidget*> controlsOf(const QWidget& window, const platform::FormLayout& layout) {
  std::vector<QWidget*> controls;
  for (const platform::FormRow& row : layout.rows) {
    QWidget* control = platform::formControl<QWidget>(window, row.name);
    EXPECT_NE(control, nullptr) << row.name.toStdString();
    controls.push_back(control);
  }
  return controls;
}

// Every row's control, as the window first shows it: of the row's kind, drawn at the row's place
// (a label as tall as its font's line where the row gives less, growing upwards), with its hint,
// shown when the row offers it, enabled as well unless the window decides that as it starts (those
// in enabledByStart), and with the row's caption unless the window puts another there as it starts
// (those in captionedByStart). Labels centre their one line; no button is the window's default.
inline void expectControlsAsLaidOut(const QWidget& window, const platform::FormLayout& layout,
                                    const QStringList& captionedByStart = {},
                                    const QStringList& enabledByStart = {}) {
  const std::vector<QWidget*> controls = controlsOf(window, layout);
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const platform::FormRow& row = layout.rows[i];
    QWidget* control = controls[i];
    SCOPED_TRACE(row.name.toStdString());
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(isOfItsKind(*control, row.kind));
    auto* label = qobject_cast<QLabel*>(control);
    EXPECT_EQ(control->geometry(), label ? placeForLine(row.geometry, *label) : row.geometry);
    EXPECT_EQ(control->toolTip(), row.hint);
    EXPECT_EQ(control->isVisible(), row.offered);
    if (!enabledByStart.contains(row.name)) {
      EXPECT_EQ(control->isEnabled(), row.offered);
    }
    const bool hasCaption =
        row.kind == platform::ControlKind::Label || row.kind == platform::ControlKind::Button;
    if (hasCaption && !captionedByStart.contains(row.name)) {
      EXPECT_EQ(captionOf(*control), row.caption);
    }
    if (label != nullptr) {
      EXPECT_EQ(label->alignment(), Qt::AlignHCenter | Qt::AlignTop);
      EXPECT_FALSE(label->wordWrap());
    }
    if (auto* button = qobject_cast<QPushButton*>(control)) {
      EXPECT_FALSE(button->isDefault());
      EXPECT_FALSE(button->autoDefault());
    }
  }
}

inline void expectFontAsked(const QFont& font, const platform::LayoutFontChoice& asked) {
  EXPECT_EQ(font.family(), asked.family);
  EXPECT_EQ(font.pixelSize(), asked.pixelSize);
  EXPECT_EQ(font.bold(),
            asked.face == platform::FontFace::Bold || asked.face == platform::FontFace::BoldItalic);
  EXPECT_EQ(font.italic(), asked.face == platform::FontFace::Italic ||
                               asked.face == platform::FontFace::BoldItalic);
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

// Each control asks for its row's font, the window's where the row names none, and draws in it or
// a stand-in; text and background colours are the row's in every state, the window's text colour
// and no background of its own where the row gives none.
inline void expectFontsAndColoursAsLaidOut(const QWidget& window,
                                           const platform::FormLayout& layout) {
  expectFontAsked(window.font(), layout.font);
  const std::vector<QWidget*> controls = controlsOf(window, layout);
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const platform::FormRow& row = layout.rows[i];
    SCOPED_TRACE(row.name.toStdString());
    ASSERT_NE(controls[i], nullptr);
    const QWidget& control = *controls[i];
    const platform::LayoutFontChoice& font = row.font.family.isEmpty() ? layout.font : row.font;
    expectFontAsked(control.font(), font);
    expectDrawnInALayoutFamily(control, font.family);
    if (row.kind != platform::ControlKind::Label) {
      continue;
    }
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Disabled}) {
      EXPECT_EQ(control.palette().color(group, QPalette::WindowText),
                row.textColour.value_or(window.palette().color(group, QPalette::WindowText)));
      if (row.background) {
        EXPECT_EQ(control.palette().color(group, QPalette::Window), *row.background);
      }
    }
    EXPECT_EQ(control.autoFillBackground(), row.background.has_value());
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

// Tab moves through the lists and buttons in the order of their rows.
inline void expectFocusInTableOrder(const QWidget& window, const platform::FormLayout& layout) {
  std::vector<QWidget*> expected;
  for (const platform::FormRow& row : layout.rows) {
    if (row.kind == platform::ControlKind::Button || row.kind == platform::ControlKind::List ||
        row.kind == platform::ControlKind::FileList) {
      expected.push_back(platform::formControl<QWidget>(window, row.name));
    }
  }
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(focusChainFrom(expected.front()), expected);
}

// Alt and the letter a button's caption marks press the first button in the table's order whose
// caption marks that letter, as Windows does, with every button shown and enabled. The buttons'
// handlers are cut off first: only the press itself is looked at.
inline void expectAcceleratorsPressTheFirstButtonThatCarriesThem(
    QWidget& window, const platform::FormLayout& layout) {
  std::vector<QPushButton*> buttons;
  std::vector<std::unique_ptr<QSignalSpy>> clicks;
  for (const platform::FormRow& row : layout.rows) {
    if (row.kind == platform::ControlKind::Button) {
      QPushButton* button = platform::formControl<QPushButton>(window, row.name);
      ASSERT_NE(button, nullptr) << row.name.toStdString();
      QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
      button->setVisible(true);
      button->setEnabled(true);
      buttons.push_back(button);
      clicks.push_back(std::make_unique<QSignalSpy>(button, &QAbstractButton::clicked));
    }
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
