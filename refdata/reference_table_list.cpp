#include "reference_table_list.h"

#include "lookup_tables.h"

#include <array>

namespace wuge {

namespace {

constexpr TableColumn kStrokeColumns[] = {{"CNword", "TEXT"}, {"BH", "INTEGER"}};
constexpr TableColumn kNumberColumns[] = {
    {"ID", "INTEGER"}, {"JX", "TEXT"}, {"FS", "INTEGER"}, {"wuxing", "TEXT"}, {"content", "TEXT"}};
constexpr TableColumn kCombinationColumns[] = {{"SCWX", "TEXT"}, {"JX", "TEXT"}, {"FS", "INTEGER"}};
constexpr TableColumn kNameCharacterColumns[] = {
    {"CNword", "TEXT"},   {"pinyin", "TEXT"},   {"gender", "TEXT"},  {"place", "TEXT"},
    {"grade", "INTEGER"}, {"use", "TEXT"},      {"meaning", "TEXT"}, {"tgh", "INTEGER"},
    {"fields", "TEXT"},   {"register", "TEXT"}, {"weight", "TEXT"}};
constexpr TableColumn kFieldPairColumns[] = {
    {"first", "TEXT"}, {"second", "TEXT"}, {"relation", "TEXT"}};
constexpr TableColumn kOrdinaryWordColumns[] = {
    {"first", "TEXT"}, {"common", "TEXT"}, {"uncommon", "TEXT"}};
constexpr TableColumn kIllSoundColumns[] = {{"syllables", "TEXT"}, {"evokes", "TEXT"}};
constexpr TableColumn kSpokenWordColumns[] = {
    {"first", "TEXT"}, {"heard", "TEXT"}, {"unheard", "TEXT"}};
constexpr TableColumn kSpokenSoundColumns[] = {{"first_syllable", "TEXT"}, {"seconds", "TEXT"}};
constexpr TableColumn kFamousNameColumns[] = {{"name", "TEXT"}, {"kind", "TEXT"}};
constexpr TableColumn kWholeNameWordColumns[] = {
    {"word", "TEXT"}, {"pinyin", "TEXT"}, {"kind", "TEXT"}};
constexpr TableColumn kPopularNameColumns[] = {
    {"run", "INTEGER"}, {"gender", "TEXT"}, {"names", "TEXT"}};
constexpr TableColumn kRealGivenNameColumns[] = {{"first", "TEXT"}, {"seconds", "TEXT"}};
constexpr TableColumn kCharacterMarkColumns[] = {{"CNword", "TEXT"}, {"mark", "TEXT"}};
constexpr TableColumn kReadingColumns[] = {{"CNword", "TEXT"}, {"pinyin", "TEXT"}};
constexpr TableColumn kReadingGroupColumns[] = {{"pinyin", "TEXT"}, {"characters", "TEXT"}};
constexpr TableColumn kCharacterElementColumns[] = {{"CNword", "TEXT"}, {"element", "TEXT"}};
constexpr TableColumn kCountedFormColumns[] = {{"CNword", "TEXT"}, {"form", "TEXT"}};
constexpr TableColumn kClassicsColumns[] = {{"id", "INTEGER"},
                                            {"collection", "TEXT"},
                                            {"title", "TEXT"},
                                            {"author", "TEXT"},
                                            {"line", "TEXT"}};
constexpr TableColumn kClassicNameColumns[] = {
    {"name", "TEXT"},   {"gender", "TEXT"}, {"collection", "TEXT"}, {"title", "TEXT"},
    {"author", "TEXT"}, {"sense", "TEXT"},  {"line", "INTEGER"}};
constexpr TableColumn kClassicPairColumns[] = {{"pair", "TEXT"}, {"line", "INTEGER"}};

// In the order the builder writes them.
constexpr std::array kTables{
    ReferenceTable{kStrokeTable.name, TableRole::Lookup, kStrokeColumns, kStrokeTable.key, true},
    ReferenceTable{kNumberTable.name, TableRole::Lookup, kNumberColumns, kNumberTable.key},
    ReferenceTable{kCombinationTable.name, TableRole::Lookup, kCombinationColumns,
                   kCombinationTable.key, true},
    ReferenceTable{"name_characters", TableRole::Naming, kNameCharacterColumns, "CNword"},
    ReferenceTable{"name_field_pairs", TableRole::Naming, kFieldPairColumns, "first, second"},
    ReferenceTable{"ordinary_words", TableRole::Naming, kOrdinaryWordColumns, "first"},
    ReferenceTable{"ill_sounds", TableRole::Naming, kIllSoundColumns, "syllables"},
    ReferenceTable{"spoken_words", TableRole::Naming, kSpokenWordColumns, "first"},
    ReferenceTable{"spoken_sounds", TableRole::Naming, kSpokenSoundColumns, "first_syllable"},
    ReferenceTable{"famous_names", TableRole::Naming, kFamousNameColumns, "name"},
    ReferenceTable{"whole_name_words", TableRole::Optional, kWholeNameWordColumns, "word"},
    ReferenceTable{"popular_names", TableRole::Naming, kPopularNameColumns, "run"},
    ReferenceTable{"real_given_names", TableRole::Naming, kRealGivenNameColumns, "first"},
    ReferenceTable{"name_character_marks", TableRole::Naming, kCharacterMarkColumns,
                   "CNword, mark"},
    ReferenceTable{"readings", TableRole::Naming, kReadingGroupColumns, "pinyin"},
    ReferenceTable{"surname_readings", TableRole::Naming, kReadingColumns, "CNword"},
    ReferenceTable{"counted_forms", TableRole::Optional, kCountedFormColumns, "CNword"},
    ReferenceTable{"character_elements", TableRole::Optional, kCharacterElementColumns, "CNword"},
    ReferenceTable{"classics", TableRole::Naming, kClassicsColumns, "id"},
    ReferenceTable{"classic_names", TableRole::Naming, kClassicNameColumns, "name"},
    ReferenceTable{"classic_pairs", TableRole::Naming, kClassicPairColumns, "pair", true},
};

} // namespace

std::span<const ReferenceTable> referenceTables() {
    return kTables;
}

std::string createTableSql(const ReferenceTable& table, SchemaForm form) {
    const bool built = form == SchemaForm::Built;
    const bool singleKey = table.primaryKey.find(',') == std::string_view::npos;
    const bool keyed = built || (table.role != TableRole::Lookup && singleKey);
    std::string sql = "CREATE TABLE " + table.quotedName() + " (";
    for (const TableColumn& column : table.columns) {
        sql += column.name;
        sql += ' ';
        sql += column.type;
        if (keyed && singleKey && column.name == table.primaryKey) {
            // An INTEGER PRIMARY KEY is the row's own number.
            sql += " PRIMARY KEY";
        } else if (built) {
            sql += " NOT NULL";
        }
        sql += ", ";
    }
    sql.resize(sql.size() - 2);
    if (built && !singleKey) {
        sql += ", PRIMARY KEY (" + std::string(table.primaryKey) + ")";
    }
    sql += ")";
    if (built && table.withoutRowid) {
        sql += " WITHOUT ROWID";
    }
    return sql;
}

} // namespace wuge
