// 起名 with a birth date on a phone's screen: the chart the page draws, the list it ranks with the
// chart's favourable elements and the characters' elements, both as wuge-cli gives them; the
// birth in the share link; a birth that gives no chart as a plain line.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { existsSync, readFileSync } from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";
import { after, before, describe, it } from "node:test";
import { cliJson, cliProgram, startBrowser, watchedPage } from "./browser.mjs";

// axe-core, pinned in package-lock.json; put into the page by the tests only.
const axeSource = readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");

let browser;
let page;
let faults;

async function openFresh(fragment) {
  await page.goto(browser.site.url + fragment);
  await page.waitForSelector("body[data-state=ready]", { state: "attached" });
}

// The chart as the page shows it: the table's cells by row, the lines beneath.
function shownChart() {
  return page.evaluate(() => ({
    cells: [...document.querySelectorAll("#pillars tbody tr")].map((row) =>
      [...row.cells].slice(1).map((cell) => cell.textContent)),
    counts: document.querySelector("#chart-counts").textContent,
    favourable: document.querySelector("#chart-favourable").textContent,
    notes: [...document.querySelectorAll("#chart-notes p")].map((p) => p.textContent),
  }));
}

// What the page must show of wuge-cli's chart.
function expectedChart(chart) {
  const pillars = ["year", "month", "day", "hour"];
  const cell = (pillar, at) => {
    const characters = [...(chart.pillars[pillar] ?? "")];
    const elements = [...(chart.pillarElements[pillar] ?? "")];
    return characters.length ? characters[at] + elements[at] : "不详";
  };
  return {
    cells: [pillars.map((p) => cell(p, 0)), pillars.map((p) => cell(p, 1))],
    counts: "五行：" + ["木", "火", "土", "金", "水"].map((e) => `${e} ${chart.elements[e]}`).join("　"),
    favourable: `日主：${chart.dayMaster}${chart.dayMasterElement}，` +
      `${chart.strength === "strong" ? "身强" : "身弱"}　喜用神：${chart.favourable.join("")}`,
    notes: chart.notes,
  };
}

// The first line of wuge-cli's refusal of a birth, or null without the program.
function cliRefusal(born) {
  if (!existsSync(cliProgram)) return null;
  const run = spawnSync(cliProgram, ["--born", born, "--db", path.join(path.dirname(cliProgram), "wugeshu.dat")],
    { encoding: "utf8" });
  assert.equal(run.status, 2, run.stdout);
  return run.stderr.split("\n")[0];
}

const listedNames = () => page.$$eval("#suggestions li", (rows) => rows.map((r) => r.dataset.name));

before(async () => {
  browser = await startBrowser(undefined, { viewport: { width: 390, height: 844 } });
  ({ page, faults } = await watchedPage(browser.context, browser.site));
});

after(async () => {
  await browser?.close();
  assert.deepEqual(faults, []);
});

describe("起名 with a birth date", () => {
  // Each birth as the page asks it, with the 时辰 at its middle hour in standard time.
  const births = [
    { date: "2000-01-01", hour: "12", cli: ["--born", "2000-01-01T12:00", "--standard-time"] },
    { date: "1988-07-15", hour: "0", cli: ["--born", "1988-07-15T00:00", "--standard-time"] },
    { date: "2024-02-04", hour: "", cli: ["--born", "2024-02-04"] }, // 立春 on the day, hour unknown
  ];
  for (const { date, hour, cli } of births) {
    it(`draws the chart of ${date} ${hour || "时辰不详"} and ranks the list by it, as wuge-cli does`, async () => {
      await openFresh("#suggest?s=%E6%9D%8E");
      await page.waitForSelector("#suggestions li[data-name]");
      await page.fill("#born", date);
      await page.selectOption("#birth-hour", hour);
      await page.waitForFunction(
        (fragment) => location.hash.includes(fragment),
        `born=${date}` + (hour ? `&hour=${hour}` : ""),
      );
      await page.waitForSelector("#birth-chart:not([hidden])");
      const [chart] = cliJson(cli) ?? [null];
      if (!chart) return;
      await page.waitForFunction(
        (favourable) => document.querySelector("#chart-favourable").textContent.endsWith(favourable),
        `喜用神：${chart.favourable.join("")}`,
      );
      assert.deepEqual(await shownChart(), expectedChart(chart));
      const ranked = cliJson(["--suggest", "李", ...cli, "--top", "100"]);
      await page.waitForFunction(
        (first) => document.querySelector("#suggestions li")?.dataset.name === first, ranked[0].name);
      assert.deepEqual(await listedNames(), ranked.map((row) => row.name));
      const elements = await page.$$eval("#suggestions li .elements", (spans) => spans.map((s) => s.textContent));
      assert.deepEqual(elements, ranked.map((row) =>
        "五行 " + row.elements.map((e, i) => [...row.name.slice(1)][i] + (e || "?")).join(" ")));
      // The phone's screen holds the chart without scrolling sideways.
      assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= 390));
    });
  }

  it("keeps the birth in the share link and draws it again from there", async () => {
    await openFresh("#suggest?s=%E6%9D%8E&born=2000-01-01&hour=12");
    await page.waitForSelector("#birth-chart:not([hidden])");
    assert.equal(await page.inputValue("#born"), "2000-01-01");
    assert.equal(await page.inputValue("#birth-hour"), "12");
    const [chart] = cliJson(["--born", "2000-01-01T12:00", "--standard-time"]) ?? [null];
    if (chart) {
      await page.waitForFunction(() => document.querySelector("#suggestions li .elements"));
      assert.deepEqual(await shownChart(), expectedChart(chart));
    }
    // Each listed name's details tell its characters' elements.
    await page.click("#suggestions li:first-child .name-button");
    await page.waitForSelector("#details dl");
    const labels = await page.$$eval("#details dt", (dts) => dts.map((dt) => dt.textContent));
    assert.ok(labels.includes("五行"), labels.join(" "));
    // No date: no chart, and the list as without one.
    await page.fill("#born", "");
    await page.waitForFunction(() => !location.hash.includes("born="));
    assert.equal(await page.isVisible("#birth-chart"), false);
    const plain = cliJson(["--suggest", "李", "--top", "100"]);
    if (plain) {
      await page.waitForFunction(
        (first) => document.querySelector("#suggestions li")?.dataset.name === first &&
          !document.querySelector("#suggestions li .elements"),
        plain[0].name);
      assert.deepEqual(await listedNames(), plain.map((row) => row.name));
    }
  });

  it("gives axe-core nothing to report with a chart and with a date that gives none", async () => {
    for (const fragment of ["#suggest?s=%E6%9D%8E&born=2000-01-01&hour=12", "#suggest?s=%E6%9D%8E&born=2026-02-30"]) {
      await openFresh(fragment);
      await page.waitForSelector("#suggestions li[data-name]");
      await page.waitForSelector(fragment.includes("hour") ? "#birth-chart:not([hidden])" : "#birth-error:not([hidden])");
      await page.evaluate(axeSource);
      const violations = await page.evaluate(async () =>
        (await axe.run(document)).violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(" ")}`));
      assert.deepEqual(violations, [], fragment);
    }
  });

  // A date the date field cannot hold (from a link) and one it holds but no chart covers.
  for (const born of ["2026-02-30", "1899-12-31"]) {
    it(`says in a plain line why ${born} gives no chart, and still lists names`, async () => {
      await openFresh(`#suggest?s=%E6%9D%8E&born=${born}`);
      await page.waitForSelector("#birth-error:not([hidden])");
      const message = await page.textContent("#birth-error");
      const expected = cliRefusal(born);
      if (expected !== null) assert.equal(message, expected);
      assert.equal(await page.isVisible("#birth-chart"), false);
      await page.waitForSelector("#suggestions li[data-name]");
      assert.match(page.url(), new RegExp(`born=${born}`));
    });
  }
});
