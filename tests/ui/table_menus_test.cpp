// The menu entries that reach files and windows: "&Sélectionner une Table"
// and "&Ajouter une nouvelle table" through the platform's file dialog, and
// "&A_Propos".
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <optional>

#include "config/file_dialog.h"
#include "lang/frm_hlp.h"
#include "platform/numtext.h"
#include "platform/profile.h"
#include "vk_test/temp_dir.h"
#include "window_fixture.h"

namespace ui_test {
namespace {

namespace fs = std::filesystem;

// Records every request and returns the preset answer; an empty answer acts as a cancelled dialog.
class ScriptedDialog : public platform::FileDialog {
 public:
  std::optional<std::string> Show(const platform::FileDialogRequest& request) override {
    requests.push_back(request);
    return answer;
  }
  std::optional<std::string> answer;
  std::vector<platform::FileDialogRequest> requests;
};

// A table file with the default keys and the given width.
void WriteTable(const fs::path& file, const std::string& largeur) {
  // The default keys with Largeur replaced; the Langue and Port sections are left out of the
  // table.
  fs::create_directories(file.parent_path());
  for (const platform::profile::Entry& key : IniWith({{"Machine", "Largeur", largeur}})) {
    if (key.section == "Langue" || key.section == "Port") continue;
    ASSERT_TRUE(platform::profile::Put(file, key.section, key.key, key.value));
  }
}

class TableMenusTest : public WindowTest {
 protected:
  // Started on a current table (Largeur 900), the dialog answering `typed`
  // (relative to the folder) or cancelling.
  void StartOnTable(std::optional<std::string> typed) {
    WriteTable(folder() / "current.TAB", "900");
    Start(IniWith({{"Projet", "Machine", (folder() / "current.TAB").string()}}));
    if (typed) dialog.answer = (folder() / *typed).string();
    chooser = std::make_unique<config::DialogFileChooser>(dialog, programDir);
    app->store.SetFileChooser(chooser.get());
  }
  std::string Title() const { return window->windowTitle().toStdString(); }

  ScriptedDialog dialog;
  std::unique_ptr<config::DialogFileChooser> chooser;
};

struct SelectRow {
  const char* name;
  std::optional<std::string> typed;  // nullopt: the dialog is cancelled
  std::function<void(const fs::path& folder)> files;
  std::string machine;  // relative to the folder, "Default", or "current" for unchanged
  std::string largeur;  // shown afterwards
};

// gtest prints a parameter with this overload; only the name is printed, as the std::function
// member has no useful text.
void PrintTo(const SelectRow& row, std::ostream* os) { *os << row.name; }

class SelectTable : public TableMenusTest, public ::testing::WithParamInterface<SelectRow> {};

TEST_P(SelectTable, LoadsTheChosenTableOrFallsBack) {
  const SelectRow& row = GetParam();
  StartOnTable(row.typed);
  // The files appear after Start, so only the menu's load sees them.
  if (row.files) row.files(folder());
  const std::string titleBefore = Title();

  // The scripted dialog answers at once, so the whole selection has run when trigger returns.
  window->menus().IM_SELECT_TABLE->trigger();

  ASSERT_EQ(dialog.requests.size(), 1u);
  EXPECT_EQ(dialog.requests[0].mode, platform::DialogMode::Open);
  EXPECT_EQ(dialog.requests[0].description, "Fichiers Tables");
  EXPECT_EQ(dialog.requests[0].pattern, "*.TAB");
  EXPECT_EQ(dialog.requests[0].initialDir, programDir);
  EXPECT_EQ(app->record.Etat, "");
  EXPECT_EQ(FieldEdit("Text7")->text().toStdString(), row.largeur);
  // On a failed load Machine becomes "Default", on a cancel it keeps the current path; either way
  // the width shown stays 900 and the title is unchanged.
  if (row.machine == "Default" || row.machine == "current") {
    const std::string expected =
        row.machine == "Default" ? "Default" : (folder() / "current.TAB").string();
    EXPECT_EQ(app->record.Machine, expected);
    EXPECT_EQ(Title(), titleBefore);
  } else {
    // A successful load puts the path in the title and in the ini's Projet/Machine key.
    const std::string table = (folder() / row.machine).string();
    EXPECT_EQ(app->record.Machine, table);
    EXPECT_EQ(Title(), "Configuration - " + table);
    EXPECT_EQ(IniValue(ini(), "Projet", "Machine"), table);
  }
}

const SelectRow kSelectRows[] = {
    {"ChosenTable", "m.TAB", [](const fs::path& f) { WriteTable(f / "m.TAB", "777"); }, "m.TAB",
     "777"},
    {"LowerCaseExtension", "machine.tab",
     [](const fs::path& f) { WriteTable(f / "machine.tab", "777"); }, "machine.tab", "777"},
    {"TypedWithoutExtension", "machine",
     [](const fs::path& f) { WriteTable(f / "machine.TAB", "777"); }, "machine.TAB", "777"},
    {"DotInAFolderName", "jean.dupont/machine",
     [](const fs::path& f) { WriteTable(f / "jean.dupont/machine.TAB", "777"); },
     "jean.dupont/machine.TAB", "777"},
    {"Cancelled", std::nullopt, nullptr, "current", "900"},
    {"MissingFile", "gone.TAB", nullptr, "Default", "900"},
    {"NotATable", "notes.TAB",
     [](const fs::path& f) { vk_test::WriteBytes(f / "notes.TAB", "Liste de courses\n"); },
     "Default", "900"},
    {"BinaryFile", "image.TAB",
     [](const fs::path& f) {
       // The explicit length 11 is needed because the literal holds zero bytes, where the const
       // char* constructor would stop.
       vk_test::WriteBytes(f / "image.TAB", std::string("\x89PNG\r\n\x1a\n\0\0\xff", 11));
     },
     "Default", "900"},
    {"FolderNamedLikeATable", "dossier.TAB",
     [](const fs::path& f) { fs::create_directories(f / "dossier.TAB"); }, "Default", "900"},
};

INSTANTIATE_TEST_SUITE_P(Rows, SelectTable, ::testing::ValuesIn(kSelectRows),
                         [](const auto& info) { return info.param.name; });

struct AddRow {
  const char* name;
  std::optional<std::string> typed;
  std::optional<std::string> written;  // the new table, relative to the folder
};

void PrintTo(const AddRow& row, std::ostream* os) { *os << row.name; }

class AddTable : public TableMenusTest, public ::testing::WithParamInterface<AddRow> {};

// The new table is written from the current record (Largeur 900, X1_Avance 2) and becomes current;
// the v1.2 folder must exist for the DotInAFolderName row.
TEST_P(AddTable, WritesTheNewTableAndMakesItCurrent) {
  const AddRow& row = GetParam();
  StartOnTable(row.typed);
  fs::create_directories(folder() / "v1.2");
  const std::string titleBefore = Title();

  window->menus().IM_ADD_TABLE->trigger();

  ASSERT_EQ(dialog.requests.size(), 1u);
  EXPECT_EQ(dialog.requests[0].mode, platform::DialogMode::Save);
  EXPECT_EQ(dialog.requests[0].description, "Fichier Tables");
  EXPECT_EQ(dialog.requests[0].initialDir, programDir);
  // A cancelled save changes nothing: same table, same title, Etat still empty.
  if (!row.written) {
    EXPECT_EQ(app->record.Machine, (folder() / "current.TAB").string());
    EXPECT_EQ(Title(), titleBefore);
    EXPECT_EQ(app->record.Etat, "");
    return;
  }
  const fs::path table = folder() / *row.written;
  EXPECT_EQ(IniValue(table, "Machine", "Largeur"), "900");
  EXPECT_EQ(IniValue(table, "Avance", "X1_Avance"), "2");
  EXPECT_EQ(app->record.Machine, table.string());
  EXPECT_EQ(Title(), "Configuration - " + table.string());
  EXPECT_EQ(IniValue(ini(), "Projet", "Machine"), table.string());
}

const AddRow kAddRows[] = {
    {"TypedWithoutExtension", "nouvelle", "nouvelle.TAB"},
    {"LowerCaseExtensionKept", "neuve.tab", "neuve.tab"},
    {"DotInAFolderName", "v1.2/neuve", "v1.2/neuve.TAB"},
    {"Cancelled", std::nullopt, std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Rows, AddTable, ::testing::ValuesIn(kAddRows),
                         [](const auto& info) { return info.param.name; });

// The shipped examples load under either decimal separator.
class ExampleTable : public TableMenusTest, public ::testing::WithParamInterface<char> {};

// The separator is set after Start, and both tables load in turn; the last one loaded, 1300x600,
// leaves X1_mm 0.00125 and width 1300.
TEST_P(ExampleTable, LoadsWhateverTheDecimalSeparator) {
  StartOnTable(std::nullopt);
  platform::SetDecimalSeparator(GetParam());
  for (const char* name : {"Exemple-600x400.TAB", "Exemple-1300x600.TAB"}) {
    const fs::path table = fs::path(VK_SOURCE_DIR) / "data" / "tables" / name;
    dialog.answer = table.string();
    window->menus().IM_SELECT_TABLE->trigger();
    EXPECT_EQ(app->record.Machine, table.string()) << name;
    EXPECT_GT(app->record.X1_mm, 0) << name;
    EXPECT_LT(app->record.X1_mm, 0.01) << name;
  }
  EXPECT_DOUBLE_EQ(app->record.X1_mm, 0.00125);
  EXPECT_EQ(FieldEdit("Text7")->text(), "1300");
}

INSTANTIATE_TEST_SUITE_P(Separators, ExampleTable, ::testing::Values('.', ','),
                         [](const auto& info) {
                           return std::string(info.param == '.' ? "Point" : "Comma");
                         });

// trigger blocks while the modal window runs, so the zero-delay timer fires inside its event loop,
// checks it is centred on the window within one pixel and clicks Command1 to close it.
TEST_F(TableMenusTest, AboutOpensCentredAndModalAndOkClosesIt) {
  Start();
  // A moved window makes the centring check meaningful.
  window->move(120, 80);
  bool seen = false;
  QTimer::singleShot(0, [&] {
    auto* about = qobject_cast<lang::FrmHlp*>(QApplication::activeModalWidget());
    // A failed ASSERT returns only from the lambda, leaving seen false, so the check after trigger
    // fails.
    ASSERT_NE(about, nullptr);
    seen = true;
    const QPoint offset = about->frameGeometry().center() - window->frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 1);
    about->controls().Get<QPushButton>("Command1")->click();
  });
  window->menus().MN_About->trigger();
  EXPECT_TRUE(seen);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace ui_test
