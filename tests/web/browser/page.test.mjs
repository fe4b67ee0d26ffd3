// The web edition in Chromium: reading, bad input, the share link, 起名, the shortlist with its
// export, a phone's screen, and a reload without network.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { after, before, describe, it } from "node:test";
import { cliFailure, cliJson, startBrowser, watchedPage } from "./browser.mjs";
import { createRequire } from "node:module";

// axe-core, pinned in package-lock.json; put into the page by the tests only.
const axeSource = readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");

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

  it("clears the reading before a failed one: nothing of it stays, nothing to keep", async () => {
    await reportOf("李", "小龙");
    assert.equal(await page.isDisabled("#keep-read"), false);
    await readName("李", "小😀");
    await page.waitForSelector("#read-error:not([hidden])");
    assert.equal(await page.textContent("#name-caption"), "人名");
    assert.equal(await page.textContent("#score"), "得分");
    assert.doesNotMatch(await page.textContent("#report"), /李小龙/);
    assert.equal(await page.isDisabled("#keep-read"), true);
    assert.equal(await page.isDisabled("#share-read"), true);
    // The plain words lead; the exact message follows.
    const order = await page.$$eval("#read-error p", (lines) => lines.map((line) => line.id));
    assert.deepEqual(order, ["read-error-hint", "read-error-message"]);
  });

  it("says which two characters of a longer given name count, and the rules beside the score", async () => {
    await reportOf("李", "小龙飞");
    // The keyboard closes: no field keeps the focus after a reading.
    assert.notEqual(await page.evaluate(() => document.activeElement.tagName), "INPUT");
    assert.equal(await page.textContent("#read-note"), "名只按前两个字“小龙”测算，后面的字不计入。");
    assert.equal(await page.isVisible("#rules-note"), false);
    await reportOf("李", "小龙");
    assert.equal(await page.isVisible("#read-note"), false);
    await openFresh("#read?s=%E6%9D%8E&g=%E5%B0%8F%E9%BE%99&rules=standard");
    await page.waitForFunction(() => document.querySelector("#report").textContent.startsWith("李小龙"));
    assert.equal(await page.isVisible("#rules-note"), true);
    const cli = cliJson(["李", "小龙", "--rules", "standard"]);
    if (cli) assert.equal(await page.textContent("#score"), `得分：(${cli[0].score})`);
    await page.evaluate(() => {
      document.querySelector("#rules").value = "program";
    });
  });

  // With no web site named by the build, the banner and 查看总论 open pages of our own beside it.
  it("opens its own pages from the banner and from 查看总论", async () => {
    await reportOf("李", "小龙");
    for (const [link, address, heading] of [
      ["#banner", "suanming.html", "姓名测试"],
      ["#summary-link", "zonglun.html", "五格总论"],
    ]) {
      const [opened] = await Promise.all([browser.context.waitForEvent("page"), page.click(link)]);
      await opened.waitForLoadState();
      assert.equal(opened.url(), browser.site.url + address);
      assert.equal(await opened.textContent("h1"), heading);
      await opened.close();
    }
  });

  // The command line refuses a name holding NUL: the link must not read 欧明 under 欧阳明's caption.
  it("refuses a shared link whose name holds NUL, as wuge-cli's batch does", async () => {
    await openFresh("#read?s=%E6%AC%A7%00%E9%98%B3&g=%E6%98%8E");
    await page.waitForSelector("#read-error:not([hidden])");
    assert.equal(await page.textContent("#read-error-message"), "名字里有空字符（NUL）或回车符.");
    assert.equal(await page.textContent("#read-error-hint"), "这个名字没能测算，原因如下：");
    assert.notEqual(await page.textContent("#name-caption"), "欧\0阳明");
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

  // Letters typed for a pinyin input method are no surname yet: no list, no complaint, until
  // the characters are chosen.
  it("waits for the input method's composition to end", async () => {
    await page.evaluate(() => {
      const field = document.querySelector("#suggest-surname");
      field.dispatchEvent(new CompositionEvent("compositionstart", { bubbles: true }));
      field.value = "wang";
      field.dispatchEvent(new InputEvent("input", { bubbles: true, isComposing: true }));
    });
    await page.waitForTimeout(500); // well past the pause after typing
    assert.equal(await page.isVisible("#suggest-problem"), false);
    assert.match(page.url(), /#suggest\?s=%E6%9D%8E/);
    await page.evaluate(() => {
      const field = document.querySelector("#suggest-surname");
      field.value = "王";
      field.dispatchEvent(new CompositionEvent("compositionend", { bubbles: true, data: "王" }));
    });
    await page.waitForFunction(() => document.querySelector("#suggestions li")?.dataset.name.startsWith("王"));
    await page.fill("#suggest-surname", "李");
    await page.waitForFunction(() => document.querySelector("#suggestions li")?.dataset.name.startsWith("李"));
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

  it("takes back a 移出", async () => {
    const before = await page.$$eval("#shortlist li", (rows) => rows.map((r) => r.dataset.name));
    await page.click("#shortlist li:first-child button >> text=移出");
    assert.equal(await page.locator("#shortlist li").count(), before.length - 1);
    await page.click("#undo-remove button");
    assert.deepEqual(await page.$$eval("#shortlist li", (rows) => rows.map((r) => r.dataset.name)), before);
    assert.equal(await page.isVisible("#undo-remove"), false);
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

describe("a stored shortlist", () => {
  // What the browser holds, put back after each case.
  async function withStored(entries, check) {
    const kept = await page.evaluate(() => localStorage.getItem("wuge.shortlist"));
    try {
      await page.evaluate((text) => localStorage.setItem("wuge.shortlist", text), JSON.stringify(entries));
      await page.goto("about:blank"); // a new load, which reads the storage again
      await openFresh("#shortlist");
      await check();
    } finally {
      await page.evaluate((text) => localStorage.setItem("wuge.shortlist", text ?? "[]"), kept);
    }
  }

  it("skips an entry that cannot be read, with a note, and exports the others", async () => {
    const entries = [
      { surname: "李", given: "小龙", gender: "男" },
      { surname: "😀", given: "明", gender: "男" },
      { surname: "王", given: "芳", gender: "女" },
    ];
    await withStored(entries, async () => {
      const [download] = await Promise.all([page.waitForEvent("download"), page.click("#export-csv")]);
      const rows = readFileSync(await download.path()).toString("utf8").slice(1).split("\r\n");
      assert.deepEqual(rows.slice(1, -1).map((row) => row.split(",")[0]), ["李小龙", "王芳"]);
      assert.equal(await page.textContent("#shortlist-note"), "有 1 个收藏的名字读不出，已略过：“😀明”。");
    });
  });

  it("draws a list of 20,000 a page at a time", async () => {
    const entries = Array.from({ length: 20000 }, (_, i) => ({ surname: "李", given: `名${i}`, gender: "男" }));
    await withStored(entries, async () => {
      assert.equal(await page.textContent("#shortlist-count"), "20000");
      assert.equal(await page.locator("#shortlist li").count(), 200);
      await page.click("#shortlist-more");
      assert.equal(await page.locator("#shortlist li").count(), 400);
    });
  });
});

describe("phone", () => {
  const phone = () => page.setViewportSize({ width: 390, height: 844 });
  const desktop = () => page.setViewportSize({ width: 1280, height: 800 });

  it("opens a tapped name's details under its row, in view", async () => {
    await phone();
    try {
      await openFresh("#suggest?s=%E7%8E%8B&len=2");
      await page.waitForSelector("#suggestions li[data-name]");
      await page.click("#suggestions li:nth-child(5) .name-button");
      await page.waitForSelector("#suggestions li:nth-child(5) #details dl");
      const box = await page.locator("#details").boundingBox();
      assert.ok(box.y >= 0 && box.y < 844, `details at ${box.y} px`);
      // The list drawn again takes the details back to their place.
      // The first tap after typing: the field's "change" must not draw the list again.
      await page.fill("#suggest-surname", "李");
      await page.waitForFunction(() => document.querySelector("#suggestions li")?.dataset.name.startsWith("李"));
      await page.click("#suggestions li:nth-child(2) .name-button");
      await page.waitForSelector("#suggestions li:nth-child(2) #details dl");
      await page.waitForTimeout(500); // past the pause after typing, when a needless list would come
      assert.equal(await page.locator("#suggestions li:nth-child(2).selected").count(), 1);
      assert.equal(await page.locator("#suggestions li:nth-child(2) #details").count(), 1);
      await page.fill("#suggest-surname", "张");
      await page.waitForFunction(() => document.querySelector("#suggestions li")?.dataset.name.startsWith("张"));
      assert.equal(await page.locator("#suggestions #details").count(), 0);
      assert.equal(await page.locator("#details").count(), 1);
    } finally {
      await desktop();
    }
  });

  it("shows the report as part of the page and a comparison of four in the screen's width", async () => {
    await phone();
    try {
      await openFresh("#read?s=%E6%9D%8E&g=%E5%B0%8F%E9%BE%99");
      await page.waitForFunction(() => document.querySelector("#report").textContent.startsWith("李小龙"));
      const report = await page.$eval("#report", (r) => ({ scroll: r.scrollHeight, client: r.clientHeight }));
      assert.ok(report.scroll <= report.client, `the report scrolls inside itself: ${JSON.stringify(report)}`);
      await page.evaluate(() => localStorage.setItem("wuge.shortlist", JSON.stringify(
        ["小龙", "明华", "子涵", "思远"].map((given) => ({ surname: "欧阳", given, gender: "男" })))));
      await page.goto("about:blank");
      await openFresh("#shortlist");
      for (let i = 1; i <= 4; ++i) await page.check(`#shortlist li:nth-child(${i}) input`);
      await page.click("#compare");
      await page.waitForSelector("#comparison table");
      const table = await page.$eval("#comparison", (c) => ({ scroll: c.scrollWidth, client: c.clientWidth }));
      assert.ok(table.scroll <= table.client, `the comparison is cut: ${JSON.stringify(table)}`);
    } finally {
      await desktop();
    }
  });

  it("keeps the rules and 起名's choices between visits, and a link's rules win", async () => {
    await openFresh("#suggest?s=%E7%8E%8B");
    await page.click("#about");
    await page.selectOption("#rules", "standard");
    await page.click("#about-close");
    await page.selectOption("#suggest-gender", "女");
    await page.uncheck("#classics-only");
    await page.check("#classics-only");
    await page.goto("about:blank");
    await openFresh();
    assert.equal(await page.inputValue("#rules"), "standard");
    assert.equal(await page.inputValue("#suggest-gender"), "女");
    assert.equal(await page.isChecked("#classics-only"), true);
    await openFresh("#read?s=%E6%9D%8E&g=%E5%B0%8F%E9%BE%99");
    assert.equal(await page.inputValue("#rules"), "program");
    await page.evaluate(() => localStorage.removeItem("wuge.choices"));
  });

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

describe("accessibility", () => {
  it("gives axe-core nothing to report on any tab, on a phone", async () => {
    await page.setViewportSize({ width: 390, height: 844 });
    try {
      await openFresh("#read?s=%E6%9D%8E&g=%E5%B0%8F%E9%BE%99");
      await page.waitForFunction(() => document.querySelector("#report").textContent.startsWith("李小龙"));
      await page.evaluate(axeSource); // run by the browser's debugger, which the page's policy allows
      for (const view of ["read", "suggest", "shortlist"]) {
        await page.click(`#tab-${view}`);
        if (view === "suggest") {
          await page.fill("#suggest-surname", "王");
          await page.waitForSelector("#suggestions li[data-name]");
          await page.click("#suggestions li:first-child .name-button");
          await page.waitForSelector("#details dl");
        }
        const violations = await page.evaluate(async () =>
          (await axe.run(document)).violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(" ")}`));
        assert.deepEqual(violations, [], view);
      }
      assert.equal(await page.locator("h1").count(), 1);
      assert.ok((await page.getAttribute('meta[name="description"]', "content")).length > 20);
    } finally {
      await page.setViewportSize({ width: 1280, height: 800 });
    }
  });

  it("moves between the tabs with the arrow keys, and past the list of names", async () => {
    await page.focus("#tab-read");
    await page.keyboard.press("ArrowRight");
    assert.equal(await page.evaluate(() => document.activeElement.id), "tab-suggest");
    assert.equal(await page.isVisible("#view-suggest"), true);
    await page.keyboard.press("End");
    assert.equal(await page.evaluate(() => document.activeElement.id), "tab-shortlist");
    await page.keyboard.press("ArrowRight");
    assert.equal(await page.evaluate(() => document.activeElement.id), "tab-read");
    assert.equal(await page.getAttribute("#tab-suggest", "tabindex"), "-1");
    // 关于 is no tab: it stays out of the list.
    assert.equal(await page.locator('[role="tablist"] #about').count(), 0);
    await page.click("#tab-suggest");
    await page.waitForSelector("#suggestions li[data-name]");
    await page.focus("#skip-names");
    await page.keyboard.press("Enter");
    assert.equal(await page.evaluate(() => document.activeElement.id), "names-end");
  });

  it("sends its Content-Security-Policy as a header, the same as its own", async () => {
    const response = await page.request.get(browser.site.url);
    const html = await response.text();
    const own = /<meta http-equiv="Content-Security-Policy"\s+content="([^"]+)"/.exec(html)[1];
    assert.equal(response.headers()["content-security-policy"], own);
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

  // A stalled network must not hold up a visitor who has been here: the kept copies answer first.
  it("opens a shared link from its kept copies while the server stalls", async () => {
    await page.goto("about:blank"); // a new load, not a move within the page
    browser.site.stall(true);
    try {
      await openFresh("#read?s=%E7%8E%8B&g=%E8%8A%B3");
      await page.waitForFunction(() => document.querySelector("#report").textContent.startsWith("王芳"));
    } finally {
      browser.site.stall(false);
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
