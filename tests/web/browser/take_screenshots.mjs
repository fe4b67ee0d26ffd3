// Takes the README's pictures of the web edition in the machine's Chromium: a desktop window
// after reading 李小龙, and a phone (390 × 844) with 起名 for 王.
//   node tests/web/browser/take_screenshots.mjs [output folder, default docs]
import path from "node:path";
import { repository, startBrowser } from "./browser.mjs";

const out = path.resolve(process.argv[2] ?? path.join(repository, "docs"));
const browser = await startBrowser();
try {
  const page = browser.context.pages()[0] ?? (await browser.context.newPage());
  await page.setViewportSize({ width: 1100, height: 760 });
  await page.goto(browser.site.url);
  await page.waitForSelector("body[data-state=ready]", { state: "attached" });
  await page.type("#surname", "李");
  await page.type("#given", "小龙");
  await page.press("#given", "Enter");
  await page.waitForFunction(() => document.querySelector("#report").textContent.startsWith("李小龙"));
  await page.screenshot({ path: path.join(out, "web-desktop.png") });

  const phone = await browser.context.newPage();
  await phone.setViewportSize({ width: 390, height: 844 });
  await phone.goto(browser.site.url);
  await phone.waitForSelector("body[data-state=ready]", { state: "attached" });
  await phone.click("#tab-suggest");
  await phone.type("#suggest-surname", "王");
  await phone.selectOption("#suggest-gender", "女");
  await phone.waitForSelector("#suggestions li[data-name]");
  await phone.click("#suggestions li:first-child .star");
  await phone.screenshot({ path: path.join(out, "web-phone.png") });
  console.log(`written: ${path.join(out, "web-desktop.png")}, ${path.join(out, "web-phone.png")}`);
} finally {
  await browser.close();
}
