#include "output/printer_character_tables.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace quire::output {
namespace {

// PCL: ESC "(" and the symbol set's ID, a number and a letter.
constexpr std::string_view kSelectSymbolSet = "\x1b(";

// ESC/P: ESC "(t", the parameter count 3 as two bytes (3, 0), the table slot
// and the two bytes of a registered table assign it to the slot; ESC "t" and
// the slot select it.
constexpr std::string_view kAssignCharacterTable{"\x1b(t\x03\x00", 5};
constexpr std::string_view kSelectCharacterTable = "\x1bt";
// The slot that holds the PC's graphics table (437) by default: a printer
// that knows no ESC "(t" still prints the upper half as that table.
constexpr char kTableSlot = 1;

// The two bytes by which ESC/P names one of its registered tables.
struct RegisteredTable {
  uint8_t first, second;
};

struct CharacterTables {
  unsigned codePage;
  std::string_view symbolSet;            // none published where empty
  std::optional<RegisteredTable> table;  // none published where absent
};

// The PC's own table, which printers start with.
constexpr std::string_view kPcSymbolSet = "10U";  // PC-8
constexpr RegisteredTable kPcTable{1, 0};           // PC 437

// The printers' published IDs for the code pages a book can use.
constexpr CharacterTables kCharacterTables[] = {
    {850, "12U", RegisteredTable{3, 0}},   // PC-850 Multilingual
    {852, "17U", RegisteredTable{10, 0}},  // PC-852 Latin 2
    {866, "3R", RegisteredTable{14, 0}},   // PC Cyrillic (866)
    {855, "", RegisteredTable{6, 0}},      // PC 855 Cyrillic: no PCL symbol set
    {737, "", std::nullopt},               // Greek 737: neither language has one
    {857, "16U", RegisteredTable{11, 0}},  // PC-857 Turkish (not 9T, which is 437 with Turkish letters)
    {865, "25U", RegisteredTable{9, 0}},   // PC-865 Nordic
    {860, "20U", RegisteredTable{7, 0}},   // PC-860 Portugal
    {861, "21U", RegisteredTable{24, 0}},  // PC-861 Iceland
    {863, "23U", RegisteredTable{8, 0}},   // PC-863 Canada French
};

const CharacterTables* TablesFor(unsigned codePage) {
  for (const CharacterTables& tables : kCharacterTables) {
    if (tables.codePage == codePage) return &tables;
  }
  return nullptr;
}

std::string SymbolSetCommand(std::string_view symbolSet) { return std::string(kSelectSymbolSet).append(symbolSet); }

std::string TableCommand(RegisteredTable table) {
  std::string command(kAssignCharacterTable);
  command += kTableSlot;
  command += static_cast<char>(table.first);
  command += static_cast<char>(table.second);
  command.append(kSelectCharacterTable);
  command += kTableSlot;
  return command;
}

}  // namespace

std::string CharacterTableCommand(unsigned codePage, bool laser) {
  const CharacterTables* tables = TablesFor(codePage);
  if (tables == nullptr) return {};
  if (laser) return tables->symbolSet.empty() ? std::string() : SymbolSetCommand(tables->symbolSet);
  return tables->table ? TableCommand(*tables->table) : std::string();
}

std::string CharacterTableReturnCommand(unsigned codePage, bool laser) {
  if (CharacterTableCommand(codePage, laser).empty()) return {};
  return laser ? SymbolSetCommand(kPcSymbolSet) : TableCommand(kPcTable);
}

}  // namespace quire::output
