// The web engine leaves out parts of SQLite that no query of ours needs; a data file that holds
// what those parts would read (a view, a virtual table, a trigger, a generated column, in place
// of or on a table) must still be refused by name, by the reading's core when it opens the
// reading's file and by the whole core when it reads 起名's.
// Usage: node hostile_files.mjs DIST_DIR
import { spawnSync } from "node:child_process";
import { copyFileSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";

const [dist] = process.argv.slice(2);
const { createWuge, dataFileName, namingDataFileName } = await import(pathToFileURL(path.join(dist, "wuge.mjs")));

const kRecursiveRows = "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) ";
// Each damage of the reading's file, on its lookup tables.
const readingCases = [
  ["DROP TABLE china; CREATE VIEW china (CNword, BH) AS " + kRecursiveRows + "SELECT '李', n FROM r",
    "参考数据表 china 是视图，不是普通的表：数据库文件已损坏"],
  ["DROP TABLE sancai; CREATE VIEW SanCai AS SELECT 1", "参考数据表 sancai 是视图，不是普通的表：数据库文件已损坏"],
  ["DROP TABLE \"81shu\"; PRAGMA writable_schema = ON; INSERT INTO sqlite_schema VALUES ('table', '81shu', " +
    "'81shu', 0, 'CREATE VIRTUAL TABLE \"81shu\" USING fts5(ID, JX, FS, wuxing, content)')",
  "参考数据表 81shu 是虚拟表，不是普通的表：数据库文件已损坏"],
  ["CREATE TRIGGER keep AFTER INSERT ON china BEGIN SELECT 1; END", "参考数据表 china 上有触发器“keep”：数据库文件已损坏"],
  ["DROP TABLE china; CREATE TABLE china (CNword TEXT, n INTEGER, BH INTEGER AS (n * 2))",
    "参考数据表 china 的列“BH”是算出来的，不是存下的数据：数据库文件已损坏"],
];
// The same of 起名's file, which holds 起名's tables alone.
const namingCases = [
  ["DROP TABLE name_characters; CREATE VIEW name_characters (CNword, pinyin) AS " + kRecursiveRows +
    "SELECT '李', n FROM r", "参考数据表 name_characters 是视图，不是普通的表：数据库文件已损坏"],
  ["DROP TABLE classics; CREATE VIEW Classics AS SELECT 1", "参考数据表 classics 是视图，不是普通的表：数据库文件已损坏"],
  ["DROP TABLE ordinary_words; PRAGMA writable_schema = ON; INSERT INTO sqlite_schema VALUES ('table', " +
    "'ordinary_words', 'ordinary_words', 0, 'CREATE VIRTUAL TABLE ordinary_words USING fts5(first, common, uncommon)')",
  "参考数据表 ordinary_words 是虚拟表，不是普通的表：数据库文件已损坏"],
  ["CREATE TRIGGER keep AFTER INSERT ON classic_pairs BEGIN SELECT 1; END",
    "参考数据表 classic_pairs 上有触发器“keep”：数据库文件已损坏"],
  ["DROP TABLE surname_readings; CREATE TABLE surname_readings (CNword TEXT, p TEXT, pinyin TEXT AS (p))",
    "参考数据表 surname_readings 的列“pinyin”是算出来的，不是存下的数据：数据库文件已损坏"],
];

const folder = mkdtempSync(path.join(tmpdir(), "wuge-hostile-"));
const failures = [];
function damaged(file, sql) {
  const copy = path.join(folder, file);
  copyFileSync(path.join(dist, file), copy);
  // Python's SQLite, which knows generated columns (Debian's sqlcipher tool is too old for them).
  const script = "import sqlite3, sys\nwith sqlite3.connect(sys.argv[1]) as db:\n    db.executescript(sys.argv[2])";
  const run = spawnSync("python3", ["-c", script, copy, sql], { encoding: "utf8" });
  if (run.status !== 0) throw new Error(`python3 could not damage ${file}: ${run.stderr}`);
  return readFileSync(copy);
}
async function refusal(work) {
  try {
    await work();
    return "(no failure)";
  } catch (error) {
    return error.message;
  }
}

try {
  const plain = readFileSync(path.join(dist, dataFileName));
  const wanted = (file, message) => `/${file}: ${message}.`;
  for (const [sql, message] of readingCases) {
    const reading = await refusal(() => createWuge(damaged(dataFileName, sql)));
    if (reading !== wanted(dataFileName, message)) failures.push(`reading's core, ${sql}\n  ${reading}`);
  }
  for (const [sql, message] of namingCases) {
    // 起名's data given later, or to a whole core started at once (a page opened on 起名).
    for (const [core, options] of [["whole core", {}], ["whole core at once", { whole: true }]]) {
      const naming = await refusal(async () => {
        const wuge = await createWuge(plain, options);
        await wuge.addNamingData(damaged(namingDataFileName, sql));
        wuge.prepareSuggestions();
      });
      if (naming !== wanted(namingDataFileName, message)) failures.push(`${core}, ${sql}\n  ${naming}`);
    }
  }
} finally {
  rmSync(folder, { recursive: true, force: true });
}
if (failures.length > 0) {
  console.error(failures.join("\n"));
  process.exit(1);
}
console.log(`${readingCases.length + namingCases.length * 2} damaged files refused by name`);
