// The real file dialogs: what they show (title, filter, folder), what they refuse to do to
// files, and the path they give back; and the responder seam that window tests answer through.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTimer>
#include <functional>

#include "platform/qt/file_dialogs.h"
#include "platform/qt/text_conversion.h"
#include "tests/support/modal_fallback.h"
#include "tests/support/recording_file_dialogs.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

TEST(QtFilterTest, PairsOfDescriptionAndPatternBecomeQtNameFilters) {
  // The filter is split at "|" into descriptions and patterns by turns.
  // "Pictures|*.jpg;*.jpeg|All|*.*" gives two pairs: within a pattern ";" becomes a space, and
  // ";;" parts the pairs for Qt. An empty filter stays empty.
  struct Case {
    std::string filter;
    QString expected;
  };
  const Case cases[] = {
      {"Viper Car Sets|*.set", "Viper Car Sets (*.set)"},
      {"Pictures|*.jpg;*.jpeg|All|*.*", "Pictures (*.jpg *.jpeg);;All (*.*)"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(toQtFilter(c.filter), c.expected) << c.filter;
  }
}

// The dialog's properties, copied while it is up, so that a test can check them after choose() has
// returned. shown stays false when no file dialog was found; the tests that assert it stop there
// instead of comparing fields that were never filled in.
struct Seen {
  bool shown = false;
  QString title;
  QStringList filters;
  QString folder;
  QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptOpen;
  QFileDialog::FileMode fileMode = QFileDialog::AnyFile;
  QFileDialog::Options options;
  bool stuck = false;  // the answer left the dialog, or a question it asked, up
};

// Runs the real dialog for request and, once it is up, records it and lets answer close it.
std::optional<std::string> runAndAnswer(const FileDialogRequest& request, Seen& seen,
                                        const std::function<void(QFileDialog&)>& answer) {
  // choose() returns only once the dialog is closed, so the answer is arranged beforehand: a zero
  // timer fires as soon as an event loop runs, which here is the dialog's.
  QTimer answerOnceUp;
  answerOnceUp.setSingleShot(true);
  QObject::connect(&answerOnceUp, &QTimer::timeout, [&] {
    // Null both when no modal window is up and when the one up is no file dialog; seen then keeps
    // its defaults and answer is not called.
    auto* shown = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (shown == nullptr) {
      return;
    }
    seen.shown = true;
    seen.title = shown->windowTitle();
    seen.filters = shown->nameFilters();
    seen.folder = shown->directory().absolutePath();
    seen.acceptMode = shown->acceptMode();
    seen.fileMode = shown->fileMode();
    seen.options = shown->options();
    // Comes last, because the answer changes and closes the dialog, and the record must show it as
    // it opened.
    answer(*shown);
  });
  answerOnceUp.start(0);
  // Must exist before choose() blocks and live until fired() is asked: a dialog that its answer
  // fails to close would otherwise hold up the test.
  testing_support::ModalFallback fallback;
  std::optional<std::string> chosen = WidgetFileDialogs().choose(request);
  seen.stuck = fallback.fired();
  return chosen;
}

// An answer that types name into the dialog and accepts it, as the Open or Save button would.
std::function<void(QFileDialog&)> choosing(const QString& name) {
  // name is captured by value, since the function is called after choosing() has returned.
  return [name](QFileDialog& dialog) {
    dialog.selectFile(name);
    // accept() is protected in QFileDialog but public in QDialog. As it is virtual, QFileDialog's
    // version still runs, with its checks of the name.
    static_cast<QDialog&>(dialog).accept();  // QFileDialog hides it
  };
}

class FileDialogTest : public ::testing::Test {
 protected:
  FileDialogRequest openRequest() {
    return {FileDialogKind::Open, "Select a car set!", "Viper Car Sets|*.set", "", true,
            folder.path()};
  }
  // The fourth value is the default extension: with "set", a typed "mine" comes back as
  // "mine.set". openRequest() leaves it empty.
  FileDialogRequest saveRequest() {
    return {FileDialogKind::Save, "Save this set!", "Viper Car Set|*.set", "set", false,
            folder.path()};
  }
  // Resolves symbolic links, so that two spellings of one place compare equal. Qt gives an empty
  // string for a path that does not exist, so whatever is compared must be on the disk.
  QString canonical(const std::string& path) { return QDir(toDisplay(path)).canonicalPath(); }

  testing_support::TempFolder folder;
};

TEST_F(FileDialogTest, TheOpenDialogShowsItsTitleFilterAndFolderAndCancelGivesNothing) {
  Seen seen;
  auto chosen = runAndAnswer(openRequest(), seen, [](QFileDialog& dialog) { dialog.reject(); });
  ASSERT_TRUE(seen.shown);
  EXPECT_FALSE(seen.stuck);
  EXPECT_FALSE(chosen.has_value());
  EXPECT_EQ(seen.title, "Select a car set!");
  EXPECT_EQ(seen.filters, QStringList{"Viper Car Sets (*.set)"});
  EXPECT_EQ(QDir(seen.folder).canonicalPath(), canonical(folder.path()));
  EXPECT_EQ(seen.acceptMode, QFileDialog::AcceptOpen);
  EXPECT_EQ(seen.fileMode, QFileDialog::ExistingFile);
  EXPECT_TRUE(seen.options.testFlag(QFileDialog::DontUseNativeDialog));
  EXPECT_TRUE(seen.options.testFlag(QFileDialog::ReadOnly));
}

TEST_F(FileDialogTest, TheOpenDialogGivesTheChosenFilesFullPath) {
  // The dialog is in ExistingFile mode, which accepts only a name that is there.
  folder.write("mine.set", "a.car\r\n");
  Seen seen;
  auto chosen = runAndAnswer(openRequest(), seen, choosing(QStringLiteral("mine.set")));
  EXPECT_FALSE(seen.stuck);
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(canonical(*chosen), canonical(folder / "mine.set"));
  // Spelled as the system spells paths ("C:\...\mine.set" on Windows), since error boxes show it.
  EXPECT_EQ(*chosen, folder / "mine.set");
}

TEST_F(FileDialogTest, TheSaveDialogAddsTheDefaultExtensionAndAsksNothingBeforeReplacing) {
  // The file that "mine" will become already exists, so accepting the dialog is a replacement and
  // would bring up the question if it were enabled.
  folder.write("mine.set", "old");
  Seen seen;
  auto chosen = runAndAnswer(saveRequest(), seen, choosing(QStringLiteral("mine")));
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.title, "Save this set!");
  EXPECT_EQ(seen.filters, QStringList{"Viper Car Set (*.set)"});
  EXPECT_EQ(QDir(seen.folder).canonicalPath(), canonical(folder.path()));
  EXPECT_EQ(seen.acceptMode, QFileDialog::AcceptSave);
  EXPECT_TRUE(seen.options.testFlag(QFileDialog::DontConfirmOverwrite));
  EXPECT_TRUE(seen.options.testFlag(QFileDialog::DontUseNativeDialog));
  // Had it asked, the question would have stayed up until the fallback closed it.
  EXPECT_FALSE(seen.stuck) << "the dialog asked before replacing";
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(canonical(*chosen), canonical(folder / "mine.set"));
}

TEST_F(FileDialogTest, TheFolderDialogShowsFoldersOnlyAndGivesTheChosenFoldersFullPath) {
  folder.makeFolder("Viper Racing");
  folder.write("race.bin");
  Seen seen;
  FileDialogRequest request{FileDialogKind::Folder, "Where is Viper Racing?", "", "", true,
                            folder.path()};
  auto chosen = runAndAnswer(request, seen, choosing(QStringLiteral("Viper Racing")));
  ASSERT_TRUE(seen.shown);
  EXPECT_FALSE(seen.stuck);
  EXPECT_EQ(seen.title, "Where is Viper Racing?");
  EXPECT_EQ(QDir(seen.folder).canonicalPath(), canonical(folder.path()));
  EXPECT_EQ(seen.fileMode, QFileDialog::Directory);
  EXPECT_TRUE(seen.options.testFlag(QFileDialog::ShowDirsOnly));
  EXPECT_TRUE(seen.options.testFlag(QFileDialog::ReadOnly));
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(canonical(*chosen), canonical(folder / "Viper Racing"));
}

TEST_F(FileDialogTest, AnInstalledResponderAnswersInsteadOfTheScreenWhileItLives) {
  // Both responders are declared before the scopes that install them, so they outlive their
  // installation.
  testing_support::RecordingFileDialogs outer;
  testing_support::RecordingFileDialogs inner;
  ScopedDialogResponder outerScope(outer);
  {
    ScopedDialogResponder innerScope(inner);
    inner.chooseNext("/elsewhere/x.set");
    EXPECT_EQ(WidgetFileDialogs().choose(saveRequest()), "/elsewhere/x.set");
  }
  // With the inner scope ended, the outer responder answers again; it was given no choice, so the
  // result is empty. The counts below show that each request reached one responder only.
  EXPECT_EQ(WidgetFileDialogs().choose(openRequest()), std::nullopt);
  ASSERT_EQ(inner.requests().size(), 1u);
  EXPECT_EQ(inner.requests()[0].title, "Save this set!");
  ASSERT_EQ(outer.requests().size(), 1u);
  EXPECT_EQ(outer.requests()[0].kind, FileDialogKind::Open);
  EXPECT_EQ(outer.requests()[0].folder, folder.path());
}

}  // namespace
}  // namespace platform
