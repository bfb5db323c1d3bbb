#include "config/store.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "key_reader.h"
#include "machine_keys.h"
#include "platform/atomic_file.h"
#include "platform/messagebox.h"
#include "platform/numtext.h"
#include "platform/paths.h"

namespace config {

namespace {

namespace fs = std::filesystem;
using platform::profile::Document;
using platform::profile::Entry;

constexpr int kLanguageCount = 3;  // French, English, Spanish
constexpr const char* kDefaultMachine = "Default";
constexpr const char* kTableExtension = ".TAB";
// [Projet] Machine holds a full path: read it with the file dialog's room,
// not the 127 characters of the other values, or a deep table is forgotten.
constexpr std::size_t kPathBuffer = 4096;

bool NamesTable(const std::string& machine) {
  std::string upper = machine;
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return upper.find(kTableExtension) != std::string::npos;
}

std::string TrimSpaces(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A name typed without extension gets ".TAB". Only the file name counts: a
// dot in a folder name (/home/jean.dupont) is not an extension.
std::string WithTableExtension(const std::string& name) {
  const auto slash = name.find_last_of('/');
  const auto fileName = slash == std::string::npos ? name : name.substr(slash + 1);
  return fileName.find('.') == std::string::npos ? name + kTableExtension : name;
}

// The port choice: "True", "False" or a number; any other text stops the load.
std::int32_t ReadPort(const KeyReader& ini) {
  return ini.StrictBool("Port", "LPT", "True") ? input32::kBaseLpt1 : input32::kBaseLpt2;
}

// The last steps of the load: the foam block, always from VELKOR.INI.
void ReadBlocKeys(const KeyReader& ini, Configuration& record) {
  record.Bloc_Largeur = ini.Lenient("Bloc", "Largeur");
  if (record.Bloc_Largeur == 0) record.Bloc_Largeur = 250;
  record.Bloc_Hauteur = ini.Lenient("Bloc", "Hauteur", "0");
  if (record.Bloc_Hauteur == 0) record.Bloc_Hauteur = 200;
  record.Bloc_Longueur = ini.Lenient("Bloc", "Longueur", "0");
  if (record.Bloc_Longueur == 0) record.Bloc_Longueur = 200;
  record.Marge_Gauche = ini.Lenient("Bloc", "Marge Gauche", "200");
  record.Marge_Droite = NumberOf(record.Largeur) - record.Bloc_Largeur - record.Marge_Gauche;
  record.Marge_Haute = std::max(ini.Lenient("Bloc", "Marge Haute", "200"), 0.0);
  record.Marge_Basse = ini.Lenient("Bloc", "Marge Basse", "200");
  record.Marge_a_vide = ini.Lenient("Bloc", "Marge a vide", "10");
  record.Marge_inferieure = ini.Lenient("Bloc", "Marge inferieure", "10");
}

// What a save writes into VELKOR.INI after the table keys, in its order.
std::vector<Entry> OwnEntries(const Configuration& record, bool lpt1Selected) {
  const std::pair<const char*, double> bloc[] = {
      {"Hauteur", record.Bloc_Hauteur},      {"Largeur", record.Bloc_Largeur},
      {"Longueur", record.Bloc_Longueur},    {"Marge Gauche", record.Marge_Gauche},
      {"Marge Haute", record.Marge_Haute},   {"Marge Basse", record.Marge_Basse},
      {"Marge a vide", record.Marge_a_vide}, {"Marge inferieure", record.Marge_inferieure},
  };
  std::vector<Entry> entries;
  for (const auto& [key, value] : bloc) entries.push_back({"Bloc", key, FileText(value)});
  entries.push_back({"Port", "LPT", lpt1Selected ? "-1" : "0"});
  entries.push_back({"Langue", "Langue", record.Langue});
  return entries;
}

Entry ProjectEntry(const std::string& machine) { return {"Projet", "Machine", machine}; }

// Every entry the save, the table write and the project pointer put into
// VELKOR.INI, as they would write them from this record and a window
// showing it.
std::vector<Entry> VelkorIniEntries(const Configuration& record) {
  std::vector<Entry> entries = TableEntries(record, /*withPins=*/true);
  for (Entry& entry : OwnEntries(record, record.Port == input32::kBaseLpt1)) {
    entries.push_back(std::move(entry));
  }
  entries.push_back(ProjectEntry(record.Machine));
  return entries;
}

// What the load gives each key of a file that does not hold it, step by
// step as if none of them failed. The motor keys stop at the first step pin,
// which has no default: those keep the record's empty values, as the window
// shows them.
Configuration AbsentKeyValues() {
  const Document none = Document::Empty({});
  const KeyReader reader(none);
  Configuration values;
  try {
    ReadMotorKeys(reader, values);
  } catch (const LoadStop&) {
  }
  values.Port = ReadPort(reader);
  ReadMachineKeys(reader, values, kIniMinima);
  values.Machine = kDefaultMachine;
  ReadBlocKeys(reader, values);
  return values;
}

// The text the load gives an entry of a file without it, by EntryName. Only
// whole numbers and fixed texts: the same whatever the decimal separator.
const std::string& AbsentDefault(const std::string& entryName) {
  static const std::map<std::string, std::string> defaults = [] {
    std::map<std::string, std::string> texts;
    for (Entry& entry : VelkorIniEntries(AbsentKeyValues())) {
      texts.emplace(EntryName(entry.section, entry.key), std::move(entry.value));
    }
    return texts;
  }();
  static const std::string none;
  const auto found = defaults.find(entryName);
  return found == defaults.end() ? none : found->second;
}

// Whether a value about to be saved is still what the window showed after
// the load: the same text, or the 0 a box shows for a field never loaded.
bool Untouched(const std::string& text, const std::string& afterLoad) {
  return text == afterLoad || (afterLoad.empty() && text == "0");
}

}  // namespace

std::string TitleFor(const std::string& machine) { return "Configuration - " + machine; }

ConfigStore::ConfigStore(Configuration& record, std::filesystem::path velkorIni,
                         FileChooser* chooser)
    : record_(record), velkorIni_(std::move(velkorIni)), chooser_(chooser) {}

ConfigStore::WriteBatch::WriteBatch(ConfigStore& store) : store_(store) { ++store_.openBatches_; }

ConfigStore::WriteBatch::~WriteBatch() {
  if (--store_.openBatches_ > 0) return;
  store_.CommitAll();
  store_.ReportFailures();
}

void ConfigStore::Lire_Configuration(ConfigWindow& window) {
  const WriteBatch batch(*this);
  // A save killed half-way left its temporary file; this is the next start.
  platform::RemoveStaleTemporaries(velkorIni_);
  held_.clear();
  const KeyReader ini(File(velkorIni_).document);
  try {
    const double langue = ini.Lenient("Langue", "Langue", "0");
    record_.Langue = platform::NumberText(langue);
    const auto index = platform::ToInt32(langue);
    if (!index || *index < 0 || *index >= kLanguageCount) throw LoadStop{};
    window.CheckLanguageEntry(*index);

    ReadMotorKeys(ini, record_);
    window.SetJogSpeedValue(
        static_cast<int>(platform::RoundHalfEven(window.JogSpeedMaximum() / 2.0)));
    record_.Port = ReadPort(ini);
    ReadMachineKeys(ini, record_, kIniMinima);
  } catch (const LoadStop&) {
    HoldValuesNotRead(ini.keysRead());
    return;
  }

  record_.Masques = PinMasks::AfterLoad();

  record_.Machine = ini.Text("Projet", "Machine", "0", kPathBuffer);
  if (NamesTable(record_.Machine)) {
    LoadProjectTable(window, record_.Machine);
  } else {
    record_.Machine = kDefaultMachine;
  }
  window.SetTitle(TitleFor(record_.Machine));

  ReadBlocKeys(ini, record_);
}

void ConfigStore::Sauver_Configuration(ConfigWindow& window) {
  const WriteBatch batch(*this);
  const WindowValues values = window.TakeValues();
  TakeWindowValues(values, /*stopAtFailure=*/false);
  Ecrire_Table(window, TableWrite::Current);
  // Port itself takes the new choice at the next load.
  for (const Entry& entry : OwnEntries(record_, values.lpt1Selected)) Write(velkorIni_, entry);
}

void ConfigStore::Ecrire_Table(ConfigWindow& window, TableWrite mode) {
  const WriteBatch batch(*this);
  fs::path target;
  std::string newTable;
  if (mode == TableWrite::New) {
    newTable = ChooseFile("Fichier Tables", DialogMode::Save);
    if (newTable.empty()) return;
    target = platform::ResolveCaseInsensitive(newTable);
    // An existing file is emptied, so no key of another machine survives.
    openFiles_.insert_or_assign(target.native(), OpenFile{Document::Empty(target), false});
  } else {
    target = CurrentTableTarget();
  }

  const bool taken = TakeWindowValues(window.TakeValues(), /*stopAtFailure=*/true);
  if (taken) {
    for (const Entry& entry : TableEntries(record_, !record_.Carte_USB)) Write(target, entry);
  }
  if (mode != TableWrite::New) return;
  // The new table must exist before it becomes the current one.
  if (!Commit(target) || !taken) return;
  Write(velkorIni_, ProjectEntry(newTable));
  record_.Machine = newTable;
  window.SetTitle(TitleFor(record_.Machine));
}

void ConfigStore::Lire_Table(ConfigWindow& window, TableRead mode) {
  const WriteBatch batch(*this);
  if (mode == TableRead::Choose) {
    const std::string table = ChooseFile("Fichiers Tables", DialogMode::Open);
    if (!table.empty()) LoadTable(window, table, Report::Failure);
    return;
  }
  LoadProjectTable(
      window, KeyReader(File(velkorIni_).document).Text("Projet", "Machine", "0", kPathBuffer));
}

void ConfigStore::Ecrire_Projet() {
  const WriteBatch batch(*this);
  Write(velkorIni_, ProjectEntry(record_.Machine));
}

void ConfigStore::Rappeler_Origine(ConfigWindow& window) {
  const WriteBatch batch(*this);
  record_.Machine = kDefaultMachine;
  Write(velkorIni_, ProjectEntry(kDefaultMachine));
  Lire_Configuration(window);
  window.Afficher_Configuration();
  // Machine, not a fixed "Default": if the pointer could not be written the
  // load went back to the table, and the title must say so.
  window.SetTitle(TitleFor(record_.Machine));
}

void ConfigStore::TellUnwritablePlace(const std::string& knownProblem) {
  const WriteBatch batch(*this);
  const std::string why =
      knownProblem.empty() ? platform::profile::WhyNotWritable(velkorIni_) : knownProblem;
  if (!why.empty()) NoteFailure(velkorIni_, why);
}

void ConfigStore::LoadProjectTable(ConfigWindow& window, const std::string& table) {
  // The start-up load rewrites the pointer it has just read: it stays quiet.
  if (!table.starts_with("0")) LoadTable(window, table, Report::Quietly);
}

void ConfigStore::LoadTable(ConfigWindow& window, const std::string& table, Report report) {
  record_.Machine = table;

  const fs::path file = platform::ResolveCaseInsensitive(table);
  platform::RemoveStaleTemporaries(file);
  try {
    const Document& document = File(file).document;
    if (!document.found()) throw LoadStop{};
    const KeyReader reader(document);
    ReadMotorKeys(reader, record_);
    ReadMachineKeys(reader, record_, kTableMinima);
  } catch (const LoadStop&) {
    record_.Machine = kDefaultMachine;
    return;
  }

  window.Afficher_Configuration();
  Write(velkorIni_, ProjectEntry(record_.Machine), report);
  window.SetTitle(TitleFor(record_.Machine));
}

void ConfigStore::HoldValuesNotRead(
    const std::vector<std::pair<std::string, std::string>>& keysRead) {
  std::set<std::string> read;
  for (const auto& [section, key] : keysRead) read.insert(EntryName(section, key));
  for (Entry& entry : VelkorIniEntries(record_)) {
    std::string name = EntryName(entry.section, entry.key);
    if (!read.contains(name)) held_.insert_or_assign(std::move(name), std::move(entry.value));
  }
}

std::string ConfigStore::ChooseFile(const std::string& description, DialogMode mode) {
  record_.Etat = chooser_ ? chooser_->Choisir_Fichier("*.TAB", description, mode) : std::string();
  const std::string name = TrimSpaces(record_.Etat);
  return name.empty() ? name : WithTableExtension(name);
}

bool ConfigStore::TakeWindowValues(const WindowValues& values, bool stopAtFailure) {
  for (int index = 0; index < kPinListCount; ++index) {
    const int motor = MotorOfPinList(index);
    (IsStepPinList(index) ? record_.avanceOf(motor) : record_.sensOf(motor)) =
        values.pinLists[static_cast<std::size_t>(index)];
  }
  for (int motor = kMotorX1; motor <= kMotorY2; ++motor) {
    record_.nbPasOf(motor) = values.nbPas[MotorSlot(motor)];
    record_.invOf(motor) = values.inv[MotorSlot(motor)];
  }
  for (int motor = kMotorX1; motor <= kMotorY2; ++motor) {
    const auto mm = platform::StrictNumber(values.mm[MotorSlot(motor)]);
    if (mm) {
      record_.mmOf(motor) = *mm;
    } else if (stopAtFailure) {
      return false;
    }
  }
  return true;
}

std::filesystem::path ConfigStore::CurrentTableTarget() const {
  return NamesTable(record_.Machine) ? platform::ResolveCaseInsensitive(record_.Machine)
                                     : velkorIni_;
}

ConfigStore::OpenFile& ConfigStore::File(const std::filesystem::path& file) {
  auto found = openFiles_.find(file.native());
  if (found == openFiles_.end()) {
    found = openFiles_.emplace(file.native(), OpenFile{Document::Read(file), true}).first;
  }
  return found->second;
}

void ConfigStore::Write(const std::filesystem::path& file, const Entry& entry, Report report) {
  OpenFile& open = File(file);
  if (report == Report::Failure) open.quiet = false;
  std::string value = entry.value;
  if (!held_.empty() && file.native() == velkorIni_.native()) {
    const auto held = held_.find(EntryName(entry.section, entry.key));
    if (held != held_.end() && Untouched(value, held->second)) {
      // The load never showed this value: the file's own text stays.
      if (open.document.HasKey(entry.section, entry.key)) return;
      value = AbsentDefault(held->first);
    }
  }
  std::string why;
  if (!open.document.Put(entry.section, entry.key, value, &why) && report == Report::Failure) {
    NoteFailure(file, why);
  }
}

bool ConfigStore::Commit(const std::filesystem::path& file) {
  const auto found = openFiles_.find(file.native());
  if (found == openFiles_.end()) return true;
  const OpenFile open = std::move(found->second);
  openFiles_.erase(found);
  std::string why;
  if (!open.document.changed() || open.document.Save(&why)) return true;
  if (!open.quiet) NoteFailure(open.document.file(), why);
  return false;
}

void ConfigStore::CommitAll() {
  while (!openFiles_.empty()) {
    const fs::path file = openFiles_.begin()->first;
    Commit(file);
  }
}

void ConfigStore::NoteFailure(const std::filesystem::path& file, const std::string& why) {
  const bool known = std::any_of(failures_.begin(), failures_.end(),
                                 [&](const Failure& failure) { return failure.file == file; });
  if (!known) failures_.push_back({file, why.empty() ? "erreur inconnue" : why});
}

void ConfigStore::ReportFailures() {
  if (failures_.empty()) return;
  std::string text;
  for (const auto& failure : failures_) {
    if (!text.empty()) text += '\n';
    text += "Impossible d'écrire " + failure.file.string() + " : " + failure.why;
  }
  failures_.clear();
  try {
    platform::ShowMessage(text, "VELKOR - ERREUR", platform::Buttons::Ok, platform::Icon::Warning);
  } catch (...) {
    // Runs from a destructor: a message that cannot be shown must not end the program.
  }
}

}  // namespace config
