// What a visitor sees when the folder's data is damaged or missing, or the browser refuses
// storage: a plain message, never a blank page.
import assert from "node:assert/strict";
import { cpSync, mkdtempSync, rmSync, truncateSync, unlinkSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, describe, it } from "node:test";
import { distFolder, startBrowser, watchedPage } from "./browser.mjs";

const copies = [];

// A copy of the built folder with its data file (or another `file`) changed by `damage`.
function folderWith(damage, file = "wugeshu-reading.sqlite") {
  const folder = mkdtempSync(path.join(os.tmpdir(), "wuge-web-"));
  cpSync(distFolder, folder, { recursive: true });
  damage(path.join(folder, file));
  copies.push(folder);
  return folder;
}

after(() => {
  for (const folder of copies) rmSync(folder, { recursive: true, force: true });
});

describe("data file", () => {
  const cases = [
    { what: "cut short", damage: (file) => truncateSync(file, 3000), says: /wugeshu-reading\.sqlite 已损坏/ },
    { what: "missing", damage: (file) => unlinkSync(file), says: /找不到参考数据文件 wugeshu-reading\.sqlite（404）/ },
  ];
  for (const { what, damage, says } of cases) {
    it(`says so in plain words when it is ${what}`, async () => {
      const browser = await startBrowser(folderWith(damage));
      try {
        const { page } = await watchedPage(browser.context, browser.site);
        await page.goto(browser.site.url);
        await page.waitForSelector("body[data-state=failed]", { state: "attached" });
        assert.equal(await page.isVisible("#load-failure"), true);
        assert.match(await page.textContent("#load-failure"), says);
        await page.fill("#surname", "李");
        await page.fill("#given", "明");
        await page.press("#given", "Enter");
        assert.equal(await page.isDisabled("#read"), true);
      } finally {
        await browser.close();
      }
    });
  }
});

// A shared link of 起名 starts on the whole core: a failure names its files, not wuge.wasm.
describe("whole core missing, on a shared link of 起名", () => {
  const cases = [
    { file: "wuge-full.wasm", says: /^程序文件 wuge-full\.wasm 没能启动（/ },
    { file: "wuge-full.mjs", says: /^起名的程序文件 wuge-full\.mjs 没能载入（/ },
  ];
  for (const { file, says } of cases) {
    it(`says so in plain words when ${file} is missing`, async () => {
      const browser = await startBrowser(folderWith((missing) => unlinkSync(missing), file));
      try {
        const { page } = await watchedPage(browser.context, browser.site);
        await page.goto(browser.site.url + "#suggest?s=%E6%9D%8E");
        await page.waitForSelector("body[data-state=failed]", { state: "attached" });
        assert.match(await page.textContent("#load-failure"), says);
      } finally {
        await browser.close();
      }
    });
  }
});

describe("storage refused", () => {
  it("still reads names and says the shortlist cannot be kept", async () => {
    const browser = await startBrowser();
    try {
      const { page, faults } = await watchedPage(browser.context, browser.site);
      await page.addInitScript(() => {
        Object.defineProperty(window, "localStorage", {
          get() {
            throw new DOMException("refused", "SecurityError");
          },
        });
      });
      await page.goto(browser.site.url);
      await page.waitForSelector("body[data-state=ready]", { state: "attached" });
      assert.match(await page.textContent("#storage-note"), /收藏的名字只保留到关闭页面为止/);
      await page.fill("#surname", "李");
      await page.fill("#given", "小龙");
      await page.press("#given", "Enter");
      await page.waitForFunction(() => document.querySelector("#report").textContent.startsWith("李小龙"));
      await page.click("#keep-read");
      assert.equal(await page.textContent("#shortlist-count"), "1");
      assert.deepEqual(faults, []);
    } finally {
      await browser.close();
    }
  });
});
