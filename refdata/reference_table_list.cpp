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
constexpr TableColumn kOrdinaryWordColumns[] = {{"word", "TEXT"}, {"common", "INTEGER"}};
constexpr TableColumn kIllSoundColumns[] = {{"syllables", "TEXT"}, {"evokes", "TEXT"}};
constexpr TableColumn kSpokenWordColumns[] = {{"word", "TEXT"},
                                              {"heard", "INTEGER"},
                                              {"first_syllable", "TEXT"},
                                              {"second_syllable", "TEXT"},
                                              {"tones", "INTEGER"}};
constexpr TableColumn kFamousNameColumns[] = {{"name", "TEXT"}, {"kind", "TEXT"}};
constexpr TableColumn kWholeNameWordColumns[] = {
    {"word", "TEXT"}, {"pinyin", "TEXT"}, {"kind", "TEXT"}};
constexpr TableColumn kPopularNameColumns[] = {{"name", "TEXT"}, {"gender", "TEXT"}};
constexpr TableColumn kRealGivenNameColumns[] = {{"name", "TEXT"}, {"count", "INTEGER"}};
constexpr TableColumn kCharacterMarkColumns[] = {{"CNword", "TEXT"}, {"mark", "TEXT"}};
constexpr TableColumn kReadingColumns[] = {{"CNword", "TEXT"}, {"pinyin", "TEXT"}};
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
    ReferenceTable{kStrokeTable.name, TableRole::Lookup, kStrokeColumns, "CNword", true},
    ReferenceTable{kNumberTable.name, TableRole::Lookup, kNumberColumns, "ID"},
    ReferenceTable{kCombinationTable.name, TableRole::Lookup, kCombinationColumns, "SCWX", true},
    ReferenceTable{"name_characters", TableRole::Naming, kNameCharacterColumns, "CNword"},
    ReferenceTable{"name_field_pairs", TableRole::Naming, kFieldPairColumns, "first, second"},
    ReferenceTable{"ordinary_words", TableRole::Naming, kOrdinaryWordColumns, "word"},
    ReferenceTable{"ill_sounds", TableRole::Naming, kIllSoundColumns, "syllables"},
    ReferenceTable{"spoken_words", TableRole::Naming, kSpokenWordColumns, "word"},
    ReferenceTable{"famous_names", TableRole::Naming, kFamousNameColumns, "name"},
    ReferenceTable{"whole_name_words", TableRole::Optional, kWholeNameWordColumns, "word"},
    ReferenceTable{"popular_names", TableRole::Naming, kPopularNameColumns, "name, gender"},
    ReferenceTable{"real_given_names", TableRole::Naming, kRealGivenNameColumns, "name"},
    ReferenceTable{"name_character_marks", TableRole::Naming, kCharacterMarkColumns,
                   "CNword, mark"},
    ReferenceTable{"readings", TableRole::Naming, kReadingColumns, "CNword"},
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
