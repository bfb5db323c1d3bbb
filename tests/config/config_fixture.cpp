/*
 * Builds the canonical VELKOR.INI content for the config tests, along with the record and window
 * values that content should produce. CanonicalIniLines is the single source: Crlf renders it with
 * CRLF endings, WithoutSection drops one section, and CompleteIni parses it into section, key and
 * value entries. CanonicalRecord is the record a load of those lines is expected to yield, and
 * ShownValues mirrors any record into window values. LoadThenShutdown runs a read, a save and a
 * project write in that order. Fields flattens a record into name=text strings so two records
 * compare line by line.
 */
#include "config_fixture.h"

namespace config::testing {

// The "= " lines after [Avance] and [sens] are separator entries, and the TpsMini keys are written
// with empty values.
std::vector<std::string> CanonicalIniLines() {
  return {
      "[Avance]",
      "X1_Avance=3",
      "X2_Avance=5",
      "Y1_Avance=7",
      "Y2_Avance=9",
      "X1_mm=0.5",
      "X2_mm=0.25",
      "Y1_mm=0.125",
      "Y2_mm=2",
      "= ",
      "[sens]",
      "X1_Sens=2",
      "X2_Sens=4",
      "Y1_Sens=6",
      "Y2_Sens=8",
      "X1_Inv=1",
      "X2_Inv=0",
      "Y1_Inv=0",
      "Y2_Inv=1",
      "= ",
      "[Pas]",
      "X1_NbPas=200",
      "X2_NbPas=400",
      "Y1_NbPas=800",
      "Y2_NbPas=1600",
      "[Vitesse]",
      "X1_TpsMini=",
      "X2_TpsMini=",
      "Y1_TpsMini=",
      "Y2_TpsMini=",
      "V_Max=12",
      "[Machine]",
      "Largeur=1000",
      "Hauteur=600",
      "Longueur=800",
      "Position Moteur=1",
      "Panneau Moteur=1",
      "Carte=MM2001",
      "Butees=False",
      "[Chauffe]",
      "Timer_Chauffe=300",
      "Timer_Externe=0",
      "[Pins]",
      "Pin_Moteur=1",
      "Pin_Timer=15",
      "Pin_Chauffe=14",
      "[Bloc]",
      "Hauteur=100",
      "Largeur=250",
      "Longueur=150",
      "Marge Gauche=200",
      "Marge Haute=30",
      "Marge Basse=40",
      "Marge a vide=5",
      "Marge inferieure=6",
      "[Port]",
      "LPT=0",
      "[Langue]",
      "Langue=1",
      "[Projet]",
      "Machine=Default",
  };
}

// Every line, including the last, ends with CRLF.
std::string Crlf(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

// Each header either starts or ends dropping, so every repeat of the named section is dropped too.
// Lines before the first header are kept.
std::vector<std::string> WithoutSection(const std::vector<std::string>& lines,
                                        const std::string& section) {
  std::vector<std::string> kept;
  bool dropping = false;
  for (const auto& line : lines) {
    if (line.starts_with("[")) dropping = line == "[" + section + "]";
    if (!dropping) kept.push_back(line);
  }
  return kept;
}

// A header's name is its text without the brackets. Lines whose '=' is the first character, the "=
// " separators, yield no entry.
IniEntries CompleteIni() {
  IniEntries entries;
  std::string section;
  for (const auto& line : CanonicalIniLines()) {
    if (line.starts_with("[")) {
      section = line.substr(1, line.size() - 2);
      continue;
    }
    const auto equals = line.find('=');
    if (equals == 0) continue;  // the blank separator entry
    entries.push_back({section, line.substr(0, equals), line.substr(equals + 1)});
  }
  return entries;
}

// A missing value removes the key; otherwise the key is set to the given value.
IniEntries CompleteIniWith(const std::string& section, const std::string& key,
                           const std::optional<std::string>& value) {
  IniEntries entries = CompleteIni();
  if (value) {
    SetEntry(entries, section, key, *value);
  } else {
    RemoveEntry(entries, section, key);
  }
  return entries;
}

// Marge_Droite is derived as machine width minus block width minus left margin, 1000 - 250 - 200 =
// 550. The LPT=0 line corresponds to Port kBaseLpt2.
Configuration CanonicalRecord() {
  Configuration r;
  r.Langue = "1";
  const double avance[] = {3, 5, 7, 9}, mm[] = {0.5, 0.25, 0.125, 2}, sens[] = {2, 4, 6, 8},
               inv[] = {1, 0, 0, 1}, nbPas[] = {200, 400, 800, 1600};
  for (int motor = kMotorX1; motor <= kMotorY2; ++motor) {
    const std::size_t slot = MotorSlot(motor);
    r.avanceOf(motor) = avance[slot];
    r.mmOf(motor) = mm[slot];
    r.sensOf(motor) = sens[slot];
    r.invOf(motor) = inv[slot];
    r.nbPasOf(motor) = nbPas[slot];
  }
  r.V_Max = 12.0;
  r.Port = input32::kBaseLpt2;
  r.Timer_Chauffe = 300;
  r.Timer_Externe = 0;
  r.Largeur = 1000.0;
  r.Hauteur = 600.0;
  r.Longueur = 800;
  r.Position_Moteur = 1;
  r.Panneau_Moteur = 1;
  r.Carte = "MM2001";
  r.Butees = false;
  r.Pin_Moteur = 1;
  r.Pin_Timer = 15;
  r.Pin_Chauffe = 14;
  r.Masques = PinMasks::AfterLoad();
  r.Machine = "Default";
  r.Bloc_Largeur = 250;
  r.Bloc_Hauteur = 100;
  r.Bloc_Longueur = 150;
  r.Marge_Gauche = 200;
  r.Marge_Droite = 1000 - 250 - 200;
  r.Marge_Haute = 30;
  r.Marge_Basse = 40;
  r.Marge_a_vide = 5;
  r.Marge_inferieure = 6;
  return r;
}

// pinLists alternates feed and direction per motor, so "3" and "2" belong to X1. lpt1Selected is
// false to match the LPT2 port.
WindowValues CanonicalWindowValues() {
  WindowValues values;
  values.pinLists = {"3", "2", "5", "4", "7", "6", "9", "8"};
  values.nbPas = {"200", "400", "800", "1600"};
  values.inv = {1, 0, 0, 1};
  values.mm = {"0.5", "0.25", "0.125", "2"};
  values.lpt1Selected = false;
  return values;
}

// inv shows 1 only for a stored value of exactly 1. lpt1Selected is true only for port 888.
WindowValues ShownValues(const Configuration& record) {
  WindowValues values;
  for (int motor = kMotorX1; motor <= kMotorY2; ++motor) {
    const auto i = static_cast<std::size_t>(motor - kMotorX1);
    values.pinLists[2 * i] = FileText(record.avanceOf(motor));
    values.pinLists[2 * i + 1] = FileText(record.sensOf(motor));
    values.nbPas[i] = FileText(record.nbPasOf(motor));
    values.inv[i] = IntegerOf(record.invOf(motor)) == 1 ? 1 : 0;
    values.mm[i] = platform::NumberText(record.mmOf(motor));
  }
  values.lpt1Selected = record.Port == 888;
  return values;
}

// The batch object lives until return, spanning both the save and the project write.
Configuration LoadThenShutdown(const std::filesystem::path& ini) {
  Configuration record;
  ConfigStore store(record, ini);
  FakeWindow window;
  store.Lire_Configuration(window);
  window.values = ShownValues(record);
  const auto batch = store.BeginWrites();
  store.Sauver_Configuration(window);
  store.Ecrire_Projet();
  return record;
}

namespace {

// Gives "none" for absent masks; otherwise lists the three tables separated by " /", each from
// kFirstPin to kLastPin.
std::string MasksText(const std::optional<PinMasks>& masks) {
  if (!masks) return "none";
  std::string text;
  for (const PinMaskTable* table :
       {&masks->Masque_Avance, &masks->Masque_Sens_A, &masks->Masque_Sens_B}) {
    text += table == &masks->Masque_Avance ? "" : " /";
    for (int pin = PinMaskTable::kFirstPin; pin <= PinMaskTable::kLastPin; ++pin) {
      text += " " + std::to_string(table->at(pin));
    }
  }
  return text;
}

}  // namespace

// The field order is fixed, so comparing two vectors points a mismatch at the field that differs.
std::vector<std::string> Fields(const Configuration& r) {
  std::vector<std::string> fields;
  const auto add = [&](const std::string& name, const std::string& text) {
    fields.push_back(name + "=" + text);
  };
  for (int motor = kMotorX1; motor <= kMotorY2; ++motor) {
    const std::string name = MotorName(motor);
    add(name + "_Avance", FileText(r.avanceOf(motor)));
    add(name + "_Sens", FileText(r.sensOf(motor)));
    add(name + "_NbPas", FileText(r.nbPasOf(motor)));
    add(name + "_mm", FileText(r.mmOf(motor)));
    add(name + "_Inv", FileText(r.invOf(motor)));
  }
  add("V_Max", FileText(r.V_Max));
  add("Largeur", FileText(r.Largeur));
  add("Hauteur", FileText(r.Hauteur));
  add("Longueur", FileText(r.Longueur));
  add("Position_Moteur", std::to_string(r.Position_Moteur));
  add("Panneau_Moteur", std::to_string(r.Panneau_Moteur));
  add("Butees", r.Butees ? "True" : "False");
  add("Carte", r.Carte);
  add("Port", std::to_string(r.Port));
  add("Pin_Moteur", std::to_string(r.Pin_Moteur));
  add("Pin_Chauffe", std::to_string(r.Pin_Chauffe));
  add("Pin_Timer", std::to_string(r.Pin_Timer));
  add("Timer_Chauffe", FileText(r.Timer_Chauffe));
  add("Duree_Chauffe", FileText(r.Duree_Chauffe));
  add("Timer_Externe", FileText(r.Timer_Externe));
  add("Bloc_Largeur", FileText(r.Bloc_Largeur));
  add("Bloc_Longueur", FileText(r.Bloc_Longueur));
  add("Bloc_Hauteur", FileText(r.Bloc_Hauteur));
  add("Marge_Gauche", FileText(r.Marge_Gauche));
  add("Marge_Haute", FileText(r.Marge_Haute));
  add("Marge_Basse", FileText(r.Marge_Basse));
  add("Marge_a_vide", FileText(r.Marge_a_vide));
  add("Marge_inferieure", FileText(r.Marge_inferieure));
  add("Marge_Droite", FileText(r.Marge_Droite));
  add("Machine", r.Machine);
  add("Langue", r.Langue);
  add("Etat", r.Etat);
  add("Arret", std::to_string(r.Arret));
  add("Carte_USB", r.Carte_USB ? "True" : "False");
  add("Masques", MasksText(r.Masques));
  return fields;
}

// These values differ from the canonical ones, for example feeds in reverse order 9, 7, 5, 3 and
// card CENECE. The table has no entries for [Bloc], [Port], [Langue], [Projet] or the TpsMini
// keys.
IniEntries CompleteTable() {
  return {
      {"Avance", "X1_Avance", "9"},
      {"Avance", "X2_Avance", "7"},
      {"Avance", "Y1_Avance", "5"},
      {"Avance", "Y2_Avance", "3"},
      {"Avance", "X1_mm", "0.01"},
      {"Avance", "X2_mm", "0.02"},
      {"Avance", "Y1_mm", "0.03"},
      {"Avance", "Y2_mm", "0.04"},
      {"sens", "X1_Sens", "8"},
      {"sens", "X2_Sens", "6"},
      {"sens", "Y1_Sens", "4"},
      {"sens", "Y2_Sens", "2"},
      {"sens", "X1_Inv", "0"},
      {"sens", "X2_Inv", "1"},
      {"sens", "Y1_Inv", "1"},
      {"sens", "Y2_Inv", "0"},
      {"Pas", "X1_NbPas", "48"},
      {"Pas", "X2_NbPas", "96"},
      {"Pas", "Y1_NbPas", "48"},
      {"Pas", "Y2_NbPas", "96"},
      {"Vitesse", "V_Max", "20"},
      {"Machine", "Largeur", "1200"},
      {"Machine", "Hauteur", "150"},
      {"Machine", "Longueur", "900"},
      {"Machine", "Position Moteur", "0"},
      {"Machine", "Panneau Moteur", "0"},
      {"Machine", "Carte", "CENECE"},
      {"Machine", "Butees", "True"},
      {"Chauffe", "Timer_Chauffe", "500"},
      {"Chauffe", "Timer_Externe", "1"},
      {"Pins", "Pin_Moteur", "1"},
      {"Pins", "Pin_Timer", "13"},
      {"Pins", "Pin_Chauffe", "14"},
  };
}

}  // namespace config::testing
