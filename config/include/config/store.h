#pragma once
// Loading and storing the configuration record: VELKOR.INI, the table files
// (*.TAB) and the project pointer [Projet] Machine.
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "config/file_chooser.h"
#include "config/record.h"
#include "config/window.h"
#include "platform/profile.h"

namespace config {

enum class TableWrite {
  Current,  // VELKOR.INI, or the table file named by Machine
  New,      // a file chosen by the user, which becomes the current table
};
enum class TableRead {
  FromProject,  // the table named by [Projet] Machine
  Choose,       // a file chosen by the user
};

class ConfigStore {
 public:
  // Without a chooser, choosing a file acts as a cancelled dialog.
  ConfigStore(Configuration& record, std::filesystem::path velkorIni,
              FileChooser* chooser = nullptr);
  ConfigStore(const ConfigStore&) = delete;
  ConfigStore& operator=(const ConfigStore&) = delete;

  const std::filesystem::path& velkorIni() const { return velkorIni_; }
  // The chooser may come after the store (it needs the window); nullptr removes it.
  void SetFileChooser(FileChooser* chooser) { chooser_ = chooser; }

  // Never throws; a value that cannot be read ends the load where it stands.
  void Lire_Configuration(ConfigWindow& window);
  void Sauver_Configuration(ConfigWindow& window);
  void Ecrire_Table(ConfigWindow& window, TableWrite mode);
  void Lire_Table(ConfigWindow& window, TableRead mode);
  void Ecrire_Projet();
  void Rappeler_Origine(ConfigWindow& window);

  // Tells, in one message, that VELKOR.INI cannot be written where it is
  // and why (knownProblem when the caller already knows it, e.g. a folder
  // that could not be created), so the user learns it at start-up and not
  // only when a save fails. Says nothing when a save can go ahead.
  void TellUnwritablePlace(const std::string& knownProblem = {});

  // One transaction: while a batch is open, each file is read once and every
  // write edits its content in memory; when the outermost batch closes,
  // each changed file is replaced once, and the writes that failed are
  // told in one message. Every operation opens its own; the shutdown opens
  // one around the save and the project pointer, so VELKOR.INI is replaced
  // once and a read-only file is reported once.
  class [[nodiscard]] WriteBatch {
   public:
    explicit WriteBatch(ConfigStore& store);
    ~WriteBatch();
    WriteBatch(const WriteBatch&) = delete;
    WriteBatch& operator=(const WriteBatch&) = delete;

   private:
    ConfigStore& store_;
  };
  WriteBatch BeginWrites() { return WriteBatch(*this); }

 private:
  struct Failure {
    std::filesystem::path file;
    std::string why;
  };
  // A file of the open batch.
  struct OpenFile {
    platform::profile::Document document;
    bool quiet = true;  // only quiet writes so far: a failure is not told
  };
  enum class Report { Failure, Quietly };

  std::string ChooseFile(const std::string& description, DialogMode mode);
  bool TakeWindowValues(const WindowValues& values, bool stopAtFailure);
  std::filesystem::path CurrentTableTarget() const;
  void LoadProjectTable(ConfigWindow& window, const std::string& table);
  void LoadTable(ConfigWindow& window, const std::string& table, Report report);
  void HoldValuesNotRead(const std::vector<std::pair<std::string, std::string>>& keysRead);

  OpenFile& File(const std::filesystem::path& file);
  void Write(const std::filesystem::path& file, const platform::profile::Entry& entry,
             Report report = Report::Failure);
  bool Commit(const std::filesystem::path& file);
  void CommitAll();
  void NoteFailure(const std::filesystem::path& file, const std::string& why);
  void ReportFailures();

  Configuration& record_;
  std::filesystem::path velkorIni_;
  FileChooser* chooser_;
  int openBatches_ = 0;
  std::map<std::string, OpenFile> openFiles_;  // by path
  std::vector<Failure> failures_;
  // VELKOR.INI values the last load did not reach, by EntryName: the text a
  // save would have written for each right after that load.
  std::map<std::string, std::string> held_;
};

// The title the window shows for the current configuration.
std::string TitleFor(const std::string& machine);

}  // namespace config
