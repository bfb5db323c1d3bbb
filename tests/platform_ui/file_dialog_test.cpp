// The program's file dialogs: the Qt dialog a request opens, the names it
// offers (tables in any letter case) and what it answers.
#include "platform/qt_file_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QTimer>
#include <functional>
#include <set>

#include "vk_test/temp_dir.h"

namespace {

struct PatternRow {
  const char* pattern;
  const char* expected;
};

class AnyCase : public ::testing::TestWithParam<PatternRow> {};

// Each letter becomes a bracket pair of its lower and upper case, while wildcards, digits and
// punctuation stay as they are: "v2_*.TAB" gives "[vV]2_*.[tT][aA][bB]".
TEST_P(AnyCase, EveryLetterMatchesBothCases) {
  EXPECT_EQ(platform::AnyCasePattern(QString::fromUtf8(GetParam().pattern)),
            QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Rows, AnyCase,
                         ::testing::Values(PatternRow{"*.TAB", "*.[tT][aA][bB]"},
                                           PatternRow{"*.dpe", "*.[dD][pP][eE]"},
                                           PatternRow{"*.*", "*.*"},
                                           PatternRow{"v2_*.TAB", "[vV]2_*.[tT][aA][bB]"}));

// Runs the dialog of the request; `act` gets the dialog once it is open.
std::optional<std::string> RunDialog(const platform::FileDialogRequest& request,
                                     std::function<void(QFileDialog&)> act) {
  // Show runs its own event loop and does not return until the dialog closes. The zero-delay timer
  // fires inside that loop, finds the visible QFileDialog among the top-level widgets and lets
  // `act` close it.
  QTimer::singleShot(0, [act] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible()) {
        act(*dialog);
        return;
      }
    }
    ADD_FAILURE() << "no file dialog open";
  });
  platform::QtFileDialog dialog;
  return dialog.Show(request);
}

// The names the dialog lists in its folder, once it has read the folder.
std::set<QString> Listed(QFileDialog& dialog, int expectedCount) {
  // QFileSystemModel reads the folder asynchronously, so the loop processes events until the
  // expected number of rows appears or 5 seconds pass.
  auto* model = dialog.findChild<QFileSystemModel*>();
  EXPECT_NE(model, nullptr);
  if (model == nullptr) return {};
  const QModelIndex folder = model->index(dialog.directory().absolutePath());
  QElapsedTimer waited;
  waited.start();
  while (model->rowCount(folder) < expectedCount && waited.elapsed() < 5000) {
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  std::set<QString> names;
  for (int row = 0; row < model->rowCount(folder); ++row) {
    names.insert(model->index(row, 0, folder).data().toString());
  }
  return names;
}

// The user types a name into the dialog's name box.
void Type(QFileDialog& dialog, const QString& name) {
  // "fileNameEdit" is the object name of the name box in Qt's own widget-based file dialog.
  auto* box = dialog.findChild<QLineEdit*>("fileNameEdit");
  ASSERT_NE(box, nullptr);
  box->setText(name);
}

class QtFileDialogTest : public ::testing::Test {
 protected:
  // Three table files in differing letter case plus d.txt, which the "*.TAB" filter must leave
  // out.
  QtFileDialogTest() {
    for (const char* name : {"a.tab", "B.TAB", "c.Tab", "d.txt"}) dir.Write(name, "[Avance]\n");
  }
  platform::FileDialogRequest Request(platform::DialogMode mode, const char* description) {
    return {mode, description, "*.TAB", dir.path()};
  }
  vk_test::TempDir dir;
};

// Only the three .tab files are listed. The answer is the typed name joined to the dialog's
// folder.
TEST_F(QtFileDialogTest, OpenOffersTablesOfAnyCaseAndAnswersTheChosenFile) {
  std::set<QString> listed;
  const auto chosen =
      RunDialog(Request(platform::DialogMode::Open, "Fichiers Tables"), [&](QFileDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Fichiers Tables");
        EXPECT_EQ(d.acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(d.fileMode(), QFileDialog::AnyFile);
        EXPECT_EQ(d.directory().absolutePath().toStdString(), dir.path().string());
        listed = Listed(d, 3);
        Type(d, "c.Tab");
        static_cast<QDialog&>(d).accept();  // as its Open or Save button does
      });
  EXPECT_EQ(listed, (std::set<QString>{"a.tab", "B.TAB", "c.Tab"}));
  EXPECT_EQ(chosen, (dir / "c.Tab").string());
}

// A name typed without an extension comes back unchanged, and overwrite confirmation is turned
// off.
TEST_F(QtFileDialogTest, SaveAnswersATypedNameAsItIsAndNeverAsksToReplace) {
  const auto chosen =
      RunDialog(Request(platform::DialogMode::Save, "Fichier Tables"), [&](QFileDialog& d) {
        EXPECT_EQ(d.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_TRUE(d.testOption(QFileDialog::DontConfirmOverwrite));
        Type(d, "nouvelle");
        static_cast<QDialog&>(d).accept();  // as its Open or Save button does
      });
  EXPECT_EQ(chosen, (dir / "nouvelle").string());
}

// Rejecting the dialog yields no value rather than an empty path.
TEST_F(QtFileDialogTest, CancelAnswersNothing) {
  const auto chosen = RunDialog(Request(platform::DialogMode::Open, "Fichiers Tables"),
                                [](QFileDialog& d) { d.reject(); });
  EXPECT_FALSE(chosen.has_value());
}

}  // namespace
