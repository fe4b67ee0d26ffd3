// The web edition in Chromium: reading, bad input, the share link, 起名, the shortlist with its
// export, a phone's screen, and a reload without network.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { after, before, describe, it } from "node:test";
import { cliFailure, cliJson, startBrowser, watchedPage } from "./browser.mjs";

let browser;
let page;
let faults;

async function readName(surname, given) {
  await page.fill("#surname", surname);
  await page.fill("#given", given);
  await page.press("#given", "Enter");
}

async function reportOf(surname, given) {
  await readName(surname, given);
  await page.waitForFunction(
    (name) => document.querySelector("#name-caption").textContent === name &&
      document.querySelector("#report").textContent.startsWith(name),
    surname + given,
  );
  return page.textContent("#report");
}

async function openFresh(fragment = "") {
  await page.goto(browser.site.url + fragment);
  await page.waitForSelector("body[data-state=ready]", { state: "attached" });
}

before(async () => {
  browser = await startBrowser();
  ({ page, faults } = await watchedPage(browser.context, browser.site));
  await openFresh();
});

after(async () => {
  await browser?.close();
});

describe("reading", () => {
  it("shows the 19-line report, the verdicts and the score of 李小龙 as wuge-cli gives them", async () => {
    const report = await reportOf("李", "小龙");
    const lines = report.replace(/\n$/, "").split("\n");
    assert.ok(lines.length >= 19, report);
    assert.match(lines[0], /^李小龙的天格分析： （.*） （天格乃祖先留下来的/);
    const cli = cliJson(["李", "小龙"]);
    if (cli) {
      const [expected] = cli;
      assert.equal(report, expected.report);
      assert.equal(await page.textContent("#score"), `得分：(${expected.score})`);
      assert.equal(await page.textContent("#verdict-person"), `人格：(${expected.verdicts.person})`);
    }
    assert.match(page.url(), /#read\?s=%E6%9D%8E&g=%E5%B0%8F%E9%BE%99&sex=%E7%94%B7$/);
  });

  // The window's message and its plain-words line; the message is wuge-cli's where it is built.
  const badInput = [
    { surname: "", given: "", hint: "请输入姓和名字。" },
    { surname: "李", given: "  ", hint: "请输入名字。" },
    { surname: "李", given: "小😀", hint: "名“小😀”中的“😀”不在本程序的字库里，请换一个字。" },
    { surname: "한", given: "明", hint: "姓“한”中的“한”不在本程序的字库里，请换一个字。" },
    { surname: "李", given: "明".repeat(3000) + "😀", hint: /^名“明明明明明明明明…”中的“😀”/ },
    { surname: "<b>x</b>", given: "明", hint: "姓“<b>x</b>”中有参考数据里没有的字，请换用常用汉字。" },
  ];
  for (const { surname, given, hint } of badInput) {
    it(`says what is wrong with ${JSON.stringify([surname, given]).slice(0, 40)}`, async () => {
      await page.evaluate(() => (document.querySelector("#read-error").hidden = true));
      await readName(surname, given);
      await page.waitForSelector("#read-error:not([hidden])");
      const message = await page.textContent("#read-error-message");
      const expected = cliFailure(surname, given);
      if (expected !== null) assert.equal(message, expected);
      else assert.ok(message.length > 0);
      const shownHint = await page.textContent("#read-error-hint");
      if (hint instanceof RegExp) assert.match(shownHint, hint);
      else assert.equal(shownHint, hint);
      assert.equal(await page.locator("#read-error b").count(), 0, "typed text shown as markup");
    });
  }

  it("opens a shared link on the name it carries", async () => {
    await openFresh("#read?s=%E6%AC%A7%E9%98%B3&g=%E6%98%8E%E5%8D%8E&sex=%E5%A5%B3");
    await page.waitForFunction(() => document.querySelector("#report").textContent.startsWith("欧阳明华"));
    assert.equal(await page.inputValue("#gender"), "女");
    const cli = cliJson(["欧阳", "明华"]);
    if (cli) assert.equal(await page.textContent("#report"), cli[0].report);
  });
});

describe("起名", () => {
  it("lists ranked names as the surname is typed, in wuge-cli's order", async () => {
    await page.click("#tab-suggest");
    await page.fill("#suggest-surname", "李");
    await page.waitForSelector("#suggestions li[data-name]");
    const names = await page.$$eval("#suggestions li", (rows) => rows.map((r) => r.dataset.name));
    assert.ok(names.every((name) => name.startsWith("李")), names.join(" "));
    const cli = cliJson(["--suggest", "李", "--top", "100"]);
    if (cli) assert.deepEqual(names, cli.map((row) => row.name));
    assert.match(page.url(), /#suggest\?s=%E6%9D%8E&len=2/);
    // The core words the order, as it does for the window's order line.
    assert.match(await page.textContent("#order-note"), /^推荐顺序：80 分及以上/);
  });

  it("applies the choices as wuge-cli does", async () => {
    await page.selectOption("#suggest-gender", "女");
    await page.fill("#fixed", "子");
    await page.selectOption("#position", "2");
    await page.fill("#exclude", "美");
    await page.uncheck("#filtered");
    await page.waitForFunction(() => location.hash.includes("all=1"));
    await page.waitForFunction(() => {
      const first = document.querySelector("#suggestions li");
      return first && [...first.dataset.name].at(-1) === "子";
    });
    const names = await page.$$eval("#suggestions li", (rows) => rows.map((r) => r.dataset.name));
    const cli = cliJson(["--suggest", "李", "--gender", "女", "--fixed", "子", "--position", "2",
      "--exclude", "美", "--unfiltered", "--top", "100"]);
    if (cli) assert.deepEqual(names, cli.map((row) => row.name));
    assert.ok(names.every((name) => !name.includes("美")));
  });

  it("shows a name's details: grid numbers, strokes and 三才", async () => {
    await page.click("#suggestions li:first-child .name-button");
    await page.waitForSelector("#details dl");
    const labels = await page.$$eval("#details dt", (dts) => dts.map((dt) => dt.textContent));
    for (const label of ["姓名", "拼音", "得分", "天格", "人格", "地格", "外格", "总格", "三才", "笔画"]) {
      assert.ok(labels.includes(label), `${label} missing from ${labels}`);
    }
  });
  const badChoices = [
    { fragment: "#suggest?s=%20", problem: "请填写姓。" },
    { fragment: "#suggest?s=%E6%9D%8E&fixed=a", problem: "辈分字须是一个汉字。" },
    { fragment: "#suggest?s=%E6%9D%8E&ex=%F0%9F%98%80", problem: "不用的字中的“😀”不在本程序的字库里，请换一个字。" },
    { fragment: "#suggest?s=%F0%9F%98%80", problem: "姓“😀”中的“😀”不在本程序的字库里，请换一个字。" },
    { fragment: "#suggest?s=%E6%9D%8E&fixed=%F0%A0%80%80", problem: "辈分字中的“𠀀”不在本程序的字库里，请换一个字。" },
  ];
  for (const { fragment, problem } of badChoices) {
    it(`says what the window says for ${decodeURIComponent(fragment)}`, async () => {
      await openFresh(fragment);
      await page.waitForFunction(
        (text) => !document.querySelector("#suggest-problem").hidden &&
          document.querySelector("#suggest-problem").textContent === text,
        problem,
      );
      assert.equal(await page.locator("#suggestions li").count(), 0);
    });
  }

  it("says which one choice to lift when the choices leave no name, and lifts it", async () => {
    await openFresh("#suggest?s=%E6%9D%8E&len=2&fixed=%E9%91%AB&pos=1&classics=1"); // 李, 辈分字 鑫
    await page.waitForSelector("#lifts:not([hidden]) button");
    assert.equal(await page.locator("#suggestions li").count(), 0);
    const lifts = await page.$$eval("#lifts button", (buttons) => buttons.map((b) => b.textContent));
    assert.ok(lifts.includes("也看没有出处的名字"), lifts.join(" "));
    await page.click("#lifts button >> text=也看没有出处的名字");
    await page.waitForSelector("#suggestions li[data-name]");
    assert.equal(await page.isChecked("#classics-only"), false);
    assert.equal(await page.isVisible("#lifts"), false);
  });
});

describe("shortlist", () => {
  it("keeps two names over a reload and exports them as CSV", async () => {
    await openFresh("#suggest?s=%E7%8E%8B&len=2"); // 王, after another list on the same page
    await page.waitForSelector('#suggestions li[data-name^="王"]');
    const kept = await page.$$eval("#suggestions li", (rows) => rows.slice(0, 2).map((r) => r.dataset.name));
    for (const name of kept) await page.click(`#suggestions li[data-name="${name}"] .star`);
    await openFresh();
    assert.equal(await page.textContent("#shortlist-count"), "2");
    await page.click("#tab-shortlist");
    const listed = await page.$$eval("#shortlist li", (rows) => rows.map((r) => r.dataset.name));
    assert.deepEqual(listed, kept);

    const [download] = await Promise.all([page.waitForEvent("download"), page.click("#export-csv")]);
    const bytes = readFileSync(await download.path());
    assert.deepEqual([...bytes.subarray(0, 3)], [0xef, 0xbb, 0xbf]);
    const rows = bytes.toString("utf8").slice(1).split("\r\n");
    assert.equal(rows.at(-1), "");
    assert.equal(rows[0], "姓名,姓,名,性别,拼音,得分,天格,天格吉凶,人格,人格吉凶,地格,地格吉凶,外格,外格吉凶,总格,总格吉凶,三才,三才吉凶,笔画,寓意,出处");
    assert.deepEqual(rows.slice(1, -1).map((row) => row.split(",")[0]), kept);
    for (const row of rows.slice(1, -1)) {
      const [name, surname, given, gender, , score] = row.split(",");
      assert.equal(surname + given, name);
      assert.equal(gender, "不限");
      const cli = cliJson([surname, given]);
      if (cli) assert.equal(Number(score), cli[0].score);
    }
  });

  it("compares two kept names side by side", async () => {
    await page.check("#shortlist li:nth-child(1) input");
    await page.check("#shortlist li:nth-child(2) input");
    await page.click("#compare");
    await page.waitForSelector("#comparison table");
    const headings = await page.$$eval("#comparison th", (ths) => ths.map((th) => th.textContent));
    assert.ok(headings.includes("三才") && headings.includes("总格"), headings.join(" "));
  });

  it("exports a name kept from the reading with what the window tells of it", async () => {
    await page.click("#tab-read");
    await reportOf("李", "小龙");
    await page.click("#keep-read");
    await page.click("#tab-shortlist");
    const [download] = await Promise.all([page.waitForEvent("download"), page.click("#export-csv")]);
    const rows = readFileSync(await download.path()).toString("utf8").split("\r\n");
    const header = rows[0].slice(1).split(",");
    const row = rows.find((line) => line.startsWith("李小龙,"))?.split(",");
    assert.ok(row, rows.join("\n"));
    const field = (label) => row[header.indexOf(label)];
    assert.match(field("三才吉凶"), /^(大吉|吉|半吉|凶|大凶)$/);
    assert.equal(field("拼音").split(" ").length, 3);
    assert.match(field("笔画"), /^李 \d+，小 \d+，龙 \d+（按龍计）$/); // the window's words
    assert.match(field("寓意"), /^小：.+；龙：.+$/);
    const cli = cliJson(["李", "小龙"]);
    if (cli) {
      assert.equal(field("三才"), cli[0].sancai.key);
      assert.equal(Number(field("得分")), cli[0].score);
    }
    assert.deepEqual(faults, []);
  });
});

describe("phone", () => {
  it("has no horizontal scroll at 390 × 844 and every control in reach", async () => {
    await page.setViewportSize({ width: 390, height: 844 });
    for (const view of ["read", "suggest", "shortlist"]) {
      await page.click(`#tab-${view}`);
      const overflow = await page.evaluate(
        () => document.documentElement.scrollWidth - document.documentElement.clientWidth,
      );
      assert.ok(overflow <= 0, `${view}: ${overflow} px of horizontal scroll`);
      const outside = await page.$$eval(`#view-${view} :is(input, select, button), .tabs button`, (controls) =>
        controls
          .filter((c) => c.getClientRects().length > 0)
          .filter((c) => {
            const box = c.getBoundingClientRect();
            return box.left < 0 || box.right > document.documentElement.clientWidth || box.width < 12;
          })
          .map((c) => c.id || c.textContent));
      assert.deepEqual(outside, [], `${view}: controls out of reach`);
    }
    await page.setViewportSize({ width: 1280, height: 800 });
  });
});

describe("offline", () => {
  it("reloads and reads a name with the network cut", async () => {
    await openFresh();
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller) {
        await new Promise((resolve) => navigator.serviceWorker.addEventListener("controllerchange", resolve));
      }
    });
    await browser.context.setOffline(true);
    try {
      await openFresh();
      const report = await reportOf("张", "伟");
      assert.match(report, /^张伟的天格分析/);
    } finally {
      await browser.context.setOffline(false);
    }
  });

  it("can be installed: its manifest parses and Chromium finds nothing against installing", async () => {
    const cdp = await browser.context.newCDPSession(page);
    const manifest = await cdp.send("Page.getAppManifest");
    assert.deepEqual(manifest.errors, []);
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    assert.deepEqual(installabilityErrors, []);
    await cdp.detach();
  });

  it("made no request outside its folder and logged no error", () => {
    assert.deepEqual(faults, []);
  });
});
