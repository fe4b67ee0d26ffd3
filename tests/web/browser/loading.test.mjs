// How the page arrives: what the first reading waits for on a phone, what a shared link of 起名
// does not wait for, and a new build announced by its service worker rather than forced.
import assert from "node:assert/strict";
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, describe, it } from "node:test";
import { cliJson, distFolder, startBrowser, watchedPage } from "./browser.mjs";

const kPhone = { viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true };
const kShared = "#read?s=%E6%9D%8E&g=%E5%B0%8F%E9%BE%99"; // 李小龙
const copies = [];
after(() => {
  for (const folder of copies) rmSync(folder, { recursive: true, force: true });
});

async function readingShown(page) {
  await page.waitForFunction(() => document.querySelector("#report").textContent.startsWith("李小龙"));
}

describe("loading", () => {
  it("asks for 起名's data and the whole core only once the reading's data and core are in", async () => {
    const browser = await startBrowser(distFolder, kPhone);
    try {
      const { page, faults } = await watchedPage(browser.context, browser.site);
      const [started, ended] = [[], []];
      browser.context.on("request", (request) => started.push(new URL(request.url()).pathname));
      browser.context.on("requestfinished", (request) => ended.push(new URL(request.url()).pathname));
      await page.goto(browser.site.url + kShared);
      await readingShown(page);
      await page.waitForFunction(() => performance.getEntriesByName(
        new URL("wugeshu-naming.sqlite", location.href).href).length > 0);
      // The browser's own timings of the page's downloads.
      const timing = await page.evaluate(() => Object.fromEntries(
        ["wugeshu-reading.sqlite", "wuge.wasm", "wugeshu-naming.sqlite"].map((file) => {
          const [entry] = performance.getEntriesByName(new URL(file, location.href).href);
          return [file, { start: entry.fetchStart, end: entry.responseEnd }];
        })));
      // 起名's data begins after the others end; so does the whole core, which the worker asks for.
      for (const first of ["wugeshu-reading.sqlite", "wuge.wasm"]) {
        assert.ok(timing[first].end <= timing["wugeshu-naming.sqlite"].start, JSON.stringify(timing));
        assert.ok(ended.indexOf("/" + first) < started.indexOf("/wuge-full.wasm"), `${started} / ${ended}`);
      }
      // 起名 works once it is in.
      await page.click("#tab-suggest");
      await page.fill("#suggest-surname", "王");
      await page.waitForSelector("#suggestions li[data-name]");
      assert.deepEqual(faults, []);
    } finally {
      await browser.close();
    }
  });

  it("has the first reading wait for at most 450 kB, gzipped as a static host sends it", async () => {
    const browser = await startBrowser(distFolder, kPhone);
    try {
      const { page, faults } = await watchedPage(browser.context, browser.site);
      await page.goto(browser.site.url + kShared);
      await readingShown(page);
      // Every response so far but what only 起名 needs, which may be on its way already.
      const naming = ["/wugeshu-naming.sqlite", "/wuge-full.mjs", "/wuge-full.wasm"];
      const before = browser.site.sent.bodies.filter(([file]) => !naming.includes(file));
      const bytes = before.reduce((sum, [, size]) => sum + size, 0);
      assert.ok(bytes <= 450_000, `${bytes} bytes: ${JSON.stringify(before)}`);
      assert.ok(before.some(([file]) => file === "/wuge.wasm"), JSON.stringify(before));
      assert.deepEqual(faults, []);
    } finally {
      await browser.close();
    }
  });

  it("opens a shared link of 起名 on the whole core, never asking for wuge.wasm, and reads names there", async () => {
    // The service worker keeps a copy of every file for later visits, wuge.wasm too: blocked
    // here, so that the server sees the page's own requests alone.
    const browser = await startBrowser(distFolder, { ...kPhone, serviceWorkers: "block" });
    try {
      const { page, faults } = await watchedPage(browser.context, browser.site);
      const asked = () => browser.site.sent.requests;
      await page.goto(browser.site.url + "#suggest?s=%E6%9D%8E");
      await page.waitForSelector("#suggestions li[data-name]");
      for (const file of ["/wuge-full.wasm", "/wugeshu-reading.sqlite", "/wugeshu-naming.sqlite"]) {
        assert.ok(asked().includes(file), `${file} not in ${asked()}`);
      }
      await page.click("#tab-read");
      await page.fill("#surname", "李");
      await page.fill("#given", "小龙");
      await page.press("#given", "Enter");
      await readingShown(page);
      const cli = cliJson(["李", "小龙"]);
      if (cli) assert.equal(await page.textContent("#report"), cli[0].report);
      assert.ok(!asked().includes("/wuge.wasm"), asked().join(" "));
      assert.deepEqual(faults, []);
    } finally {
      await browser.close();
    }
  });

  it("says what it waits for, and reads a name asked for meanwhile as soon as the data is in", async () => {
    const browser = await startBrowser(distFolder, kPhone);
    try {
      const { page, faults } = await watchedPage(browser.context, browser.site);
      let release;
      const held = new Promise((resolve) => {
        release = resolve;
      });
      await page.route("**/wugeshu-reading.sqlite", async (route) => {
        await held;
        await route.continue();
      });
      await page.goto(browser.site.url);
      await page.waitForFunction(() => document.querySelector("#status").textContent === "正在下载参考数据…");
      await page.fill("#surname", "李");
      await page.fill("#given", "小龙");
      await page.click("#read");
      assert.equal(await page.textContent("#status"), "正在下载参考数据…载入后马上测算这个名字。");
      release();
      await readingShown(page);
      assert.equal(await page.isVisible("#status"), false);
      assert.deepEqual(faults, []);
    } finally {
      await browser.close();
    }
  });

  it("offers a new build, kept by its service worker, and switches only when asked", async () => {
    const folder = mkdtempSync(path.join(os.tmpdir(), "wuge-web-"));
    copies.push(folder);
    cpSync(distFolder, folder, { recursive: true });
    const browser = await startBrowser(folder, kPhone);
    try {
      const { page } = await watchedPage(browser.context, browser.site);
      await page.goto(browser.site.url + kShared);
      await readingShown(page);
      await page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        if (!navigator.serviceWorker.controller) {
          await new Promise((resolve) => navigator.serviceWorker.addEventListener("controllerchange", resolve));
        }
      });
      // A new build: another hash in the worker's cache name.
      const worker = path.join(folder, "sw.js");
      writeFileSync(worker, readFileSync(worker, "utf8").replace(/const kBuild = "[^"]*"/, 'const kBuild = "next"'));
      await page.goto("about:blank");
      await page.goto(browser.site.url + kShared);
      await readingShown(page);
      await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
      await page.waitForSelector("#update-note:not([hidden])");
      const before = await page.evaluate(() => caches.keys());
      assert.ok(before.some((name) => name.endsWith("-next")), before.join(" "));
      await Promise.all([page.waitForEvent("load"), page.click("#update-now")]);
      await readingShown(page);
      const kept = await page.evaluate(() => caches.keys());
      assert.deepEqual(kept, ["wuge-page-next"]);
    } finally {
      await browser.close();
    }
  });
});
