// wuge-build-data SOURCES OUTPUT [--page-data DIR]: turns the text sources into the encrypted
// reference database, keyed with the password of the settings file beside OUTPUT, so that the
// database matches the programs that will read it there. --page-data also writes the tables
// unencrypted for the web page, in two files: a key that every visitor's browser must hold would
// protect nothing, and a file that is not encrypted compresses on its way. The first file holds
// only a reading's tables, so that the first reading waits for them alone; the second 起名's
// alone, which the page reads beside the first, so that no table is downloaded twice.
#include "app/common/settings.h"
#include "database_writer.h"
#include "reading/error.h"
#include "reading/gbk_text.h"
#include "reference_tables.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <filesystem>
#include <iostream>

namespace {

constexpr int kUsageExitCode = 2;

std::filesystem::path toPath(const QString& text) {
    return std::filesystem::path(text.toStdU16String());
}

// The tables a reading asks (strokes, numbers, 三才); the others are left empty.
wuge::ReferenceTables readingTablesOf(const wuge::ReferenceTables& tables) {
    wuge::ReferenceTables reading;
    reading.strokeCounts = tables.strokeCounts;
    reading.numberReadings = tables.numberReadings;
    reading.combinationReadings = tables.combinationReadings;
    return reading;
}

int build(const QString& sources, const QString& output, const QString& pageData) {
    const wuge::Settings settings = wuge::loadSettings(QFileInfo(output).absolutePath());
    const wuge::ReferenceTables tables = wuge::loadReferenceTables(toPath(sources));
    wuge::writeReferenceDatabase(tables, toPath(output), settings.databasePassword.toStdString());
    if (!pageData.isEmpty()) {
        const std::filesystem::path folder = toPath(pageData);
        wuge::writeReferenceDatabase(readingTablesOf(tables), folder / "wugeshu-reading.sqlite",
                                     {});
        wuge::writeReferenceDatabase(tables, folder / "wugeshu-naming.sqlite", {},
                                     wuge::WrittenTables::WithoutLookups);
    }
    std::cout << output.toStdString() << ":\n"
              << "  china             " << tables.strokeCounts.size() << " rows\n"
              << "  81shu             " << tables.numberReadings.size() << " rows (1 to "
              << tables.numberReadings.back().number << ")\n"
              << "  sancai            " << tables.combinationReadings.size() << " rows\n"
              << "  name_characters   " << tables.nameCharacters.size() << " rows\n"
              << "  name_field_pairs  " << tables.fieldPairs.size() << " rows\n"
              << "  readings          " << tables.characterReadings.size() << " characters\n"
              << "  surname_readings  " << tables.surnameReadings.size() << " rows\n"
              << "  ordinary_words    " << tables.ordinaryWords.size() << " words\n"
              << "  ill_sounds        " << tables.illSounds.size() << " rows\n"
              << "  spoken_words      " << tables.spokenWords.size() << " words\n"
              << "  famous_names      " << tables.famousNames.size() << " rows\n"
              << "  whole_name_words  " << tables.wholeNameWords.size() << " rows\n"
              << "  popular_names     " << tables.popularNames.size() << " names\n"
              << "  real_given_names  " << tables.realGivenNames.size() << " names\n"
              << "  name_character_marks " << tables.characterMarks.size() << " rows\n"
              << "  classics          " << wuge::namedClassicLines(tables).size() << " rows (of "
              << tables.classics.size() << " lines)\n"
              << "  classic_names     " << tables.classicNames.size() << " rows\n"
              << "  classic_pairs     " << tables.classicPairs.size() << " rows\n"
              << "  counted_forms     " << tables.countedForms.size() << " rows\n"
              << "  character_elements " << tables.characterElements.size() << " rows\n";
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Builds the encrypted reference database from its text sources."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("sources"),
                                 QStringLiteral("Directory with china.tsv, 81shu.tsv, sancai.tsv,"
                                                " name_characters.tsv, name_field_pairs.tsv,"
                                                " readings.tsv,"
                                                " surname_readings.tsv, ordinary_words.tsv,"
                                                " ill_sounds.tsv, ill_words.tsv,"
                                                " spoken_words.tsv, famous_names.tsv,"
                                                " whole_name_words.tsv,"
                                                " popular_names.tsv, reviewed_names.tsv,"
                                                " real_given_names.tsv, name_character_marks.tsv,"
                                                " name_character_leans.tsv,"
                                                " classics_spoilers.tsv, classics.tsv,"
                                                " classic_names.tsv,"
                                                " classics_straddles.tsv,"
                                                " counted_forms.tsv and"
                                                " character_elements.tsv"));
    parser.addPositionalArgument(QStringLiteral("output"),
                                 QStringLiteral("The database file to write (wugeshu.dat)"));
    const QCommandLineOption pageData(
        QStringLiteral("page-data"),
        QStringLiteral("Also write the tables unencrypted for the web page into this directory:"
                       " wugeshu-reading.sqlite (a reading's tables) and wugeshu-naming.sqlite"
                       " (the suggestions' tables alone)"),
        QStringLiteral("directory"));
    parser.addOption(pageData);
    parser.process(application);
    const QStringList arguments = parser.positionalArguments();
    if (arguments.size() != 2) {
        std::cerr << parser.helpText().toStdString();
        return kUsageExitCode;
    }
    try {
        return build(arguments[0], arguments[1], parser.value(pageData));
    } catch (const wuge::Error& error) {
        std::cerr << "wuge-build-data: " << wuge::gbkToUtf8(error.what()) << '\n';
    } catch (const std::exception& error) {
        std::cerr << "wuge-build-data: " << error.what() << '\n';
    }
    return 1;
}
