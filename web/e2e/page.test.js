// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The page in a real headless browser (FRACTION_DRILL_BROWSER: chromium or firefox): a whole
// drill with the keyboard, every dialog's keys, buttons refused while a drill runs, a 10 MB
// paste, the screen sizes, touch, offline after a first visit, and no request to another host.
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const { after, before, describe, test } = require("node:test");
const h = require("./harness.js");

const { facts } = h;
const grades = facts.grades;
const [askedLabel, rightLabel] = facts.summary_labels;
const screenshots = process.env.FRACTION_DRILL_SCREENSHOTS;

let browser;
let server;

before(async () => {
  server = await h.serve();
  browser = await h.launch();
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.stop();
});

async function withPage(url, body, viewport) {
  const opened = await h.openPage(browser, url, viewport);
  try {
    await body(opened.page);
    assert.deepEqual(opened.problems, [], "the page reported errors");
    const origin = new URL(url).origin;
    assert.deepEqual(opened.requested.filter((u) => new URL(u).origin !== origin), []);
  } finally {
    await opened.context.close();
  }
}

describe(`the page in ${h.browserName}`, () => {
  test("a whole drill with the keyboard alone", async () => {
    // Right, right, a zero sum that asks nothing, then wrong, then stop.
    const url = h.scriptedUrl(server, "1/2+1/3;2/3+2/3;1/2+-1/2;-2/3+1/3");
    await withPage(url, async (page) => {
      assert.equal(await h.focused(page), "Command1");
      assert.equal(await page.title(), facts.title);
      await page.keyboard.press("Enter");

      // Each prompt opens over the window with its title and the keyboard in its field.
      for (const [index, prompt] of facts.prompts.entries()) {
        await h.waitForDialog(page, "prompt");
        assert.equal(await page.$eval("#prompt-title", (e) => e.textContent), prompt.title);
        assert.equal(await page.$eval("#prompt-text", (e) => e.textContent), prompt.prompt);
        assert.equal(await h.focused(page), "prompt-field");
        await h.reply(page, ["0", "5", "6"][index]);
      }
      await h.waitForDialog(page, "question");
      assert.equal(await page.$eval("#question-title", (e) => e.textContent), facts.go_on.title);
      assert.equal(await page.$eval("#question-text", (e) => e.textContent), facts.go_on.question);
      assert.deepEqual(
        await Promise.all(facts.expected_boxes.map((name) => h.boxText(page, name))),
        ["0", "5", "6"],
      );
      // Yes is the default button.
      await page.keyboard.press("Enter");

      await h.answer(page, ["1", "1", "3"]);
      await h.waitForDialog(page, "question");
      await page.keyboard.press("Enter");
      // The zero sum asks nothing and is judged at once.
      await h.waitForDialog(page, "question");
      assert.equal(await h.boxText(page, "Text5"), "0");
      await page.keyboard.press("Enter");

      await h.answer(page, ["0", "1", "3"]);  // -1/3 expects 0, -1, 3
      await h.waitForDialog(page, "question");
      // No: Tab to it from Yes, then Enter.
      await page.keyboard.press("Tab");
      assert.equal(await h.focused(page), "question-no");
      await page.keyboard.press("Enter");
      await h.waitForNoDialog(page);

      await page.waitForFunction(
        (last) => document.querySelector("#print-area").textContent.includes(last),
        {},
        grades[3][0],
      );
      const right = facts.verdicts.right;
      const wrong = facts.verdicts.wrong;
      assert.deepEqual(await h.printedLines(page), [
        `${right} `,
        `${right} `,
        `${right} `,
        `${wrong} ${askedLabel} 4`,
        `${rightLabel} 3`,
        ...grades[3],
        "",
      ]);
      // The last step was said to screen readers.
      assert.match(await page.$eval("#announcements", (e) => e.textContent), new RegExp(grades[3][0]));
    });
  });

  test("the prompt's Escape and Cancel give the empty reply; the question keeps Escape out", async () => {
    await withPage(h.scriptedUrl(server, "1/2+1/3"), async (page) => {
      await h.click(page, "Command1");
      await h.waitForDialog(page, "prompt");
      await page.keyboard.type("7");
      await page.keyboard.press("Escape");
      await h.waitForDialog(page, "prompt");
      assert.equal(await page.$eval("#prompt-field", (e) => e.value), "", "a prompt starts empty");
      await page.keyboard.press("Tab");
      await page.keyboard.press("Tab");
      assert.equal(await h.focused(page), "prompt-cancel");
      await page.keyboard.press("Enter");
      await h.waitForDialog(page, "prompt");
      await h.click(page, "prompt-cancel");
      await h.waitForDialog(page, "question");
      assert.deepEqual(
        await Promise.all(["Text9", "Text10", "Text11"].map((name) => h.boxText(page, name))),
        ["0", "0", "0"],
      );
      // Escape, twice, leaves the question open: it has no answer but Yes and No.
      await page.keyboard.press("Escape");
      await page.keyboard.press("Escape");
      await h.waitForDialog(page, "question");
      await h.click(page, "question-no");
      await h.waitForNoDialog(page);
    });
  });

  test("no button acts while a drill waits, clicked or pressed by a script", async () => {
    await withPage(h.scriptedUrl(server, "1/2+1/3"), async (page) => {
      await h.click(page, "Command2");
      const before = await h.printedLines(page);
      assert.ok(before.length > 1);
      await h.click(page, "Command1");
      await h.waitForDialog(page, "prompt");
      for (const control of facts.controls.filter((c) => c.kind === "button")) {
        await page.$eval(`#${control.name}`, (button) => button.click());
        await h.click(page, control.name);
      }
      await h.waitForDialog(page, "prompt");
      assert.deepEqual(await h.printedLines(page), before);
      await h.answer(page, ["0", "5", "6"]);
      await h.waitForDialog(page, "question");
      await h.click(page, "question-no");
      await h.waitForNoDialog(page);
      // After the drill the buttons act again.
      await h.click(page, "Command3");
      await page.waitForFunction(() => document.querySelector("#print-area").textContent === "");
    });
  });

  test("a 10 MB paste into a box is cut to the longest reply and the page goes on", async () => {
    await withPage(h.scriptedUrl(server, "1/2+1/3"), async (page) => {
      await page.focus("#Text9");
      await page.evaluate(() => {
        document.execCommand("insertText", false, "7".repeat(10 * 1024 * 1024));
      });
      assert.equal((await h.boxText(page, "Text9")).length, facts.longest_reply);
      await h.click(page, "Command2");
      await page.waitForFunction(() => document.querySelectorAll("#print-area > div").length > 1);
    });
  });

  test("printed lines stand the window font's size apart, so a whole drill's lines fit", async () => {
    await withPage(`${server.origin}/`, async (page) => {
      await h.click(page, "Command2");
      await h.click(page, "Command2");
      await page.waitForFunction(() => document.querySelectorAll("#print-area > div").length >= 4);
      // Window pixels, before the page scales the window to its viewport.
      const tops = await page.evaluate(() =>
        [...document.querySelectorAll("#print-area > div")].map((line) => line.offsetTop));
      const pitch = facts.scales.find((s) => s.scale === 1).print_line_pitch;
      assert.deepEqual(tops.slice(0, 4), [0, pitch, 2 * pitch, 3 * pitch]);
      // A whole drill's lines: its verdicts, the summary, the grade and the call for the teacher.
      const lines = facts.questions_per_drill + facts.summary_labels.length +
        Math.max(...facts.grades.map((grade) => grade.length));
      assert.ok(lines * pitch <= facts.client_size[1], `${lines} lines of ${pitch} px`);
    });
  });

  describe("every screen", () => {
    const sizes = [
      [1920, 1080],
      [1366, 768],
      [1280, 800],
      [1024, 768],
      [740, 360],
      [360, 740],
    ];
    for (const [width, height] of sizes) {
      test(`${width}×${height}`, async () => {
        await withPage(
          `${server.origin}/`,
          async (page) => {
            await h.click(page, "Command2");
            await page.waitForFunction(() => document.querySelectorAll("#print-area > div").length > 1);
            const window = await page.$eval("#Form1", (e) => {
              const r = e.getBoundingClientRect();
              return { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
            });
            const client = facts.client_size;
            const scale = Math.min(1, width / client[0], height / client[1]);
            // The whole window shows, as large as the viewport allows to the hundredth.
            assert.ok(window.left >= 0 && window.top >= 0, JSON.stringify(window));
            assert.ok(window.right <= width + 0.5 && window.bottom <= height + 0.5, JSON.stringify(window));
            assert.ok(window.right - window.left >= client[0] * (scale - 0.01) - 0.5, JSON.stringify(window));
            // Every control lies within the window, at its place scaled.
            const shown = window.right - window.left;
            for (const control of facts.controls) {
              const place = await page.$eval(`#${control.name}`, (e) => {
                const r = e.getBoundingClientRect();
                return [r.left, r.top, r.width, r.height];
              });
              const k = shown / client[0];
              const want = [window.left + control.place[0] * k, window.top + control.place[1] * k,
                control.place[2] * k, control.place[3] * k];
              for (let i = 0; i < 4; ++i) {
                assert.ok(Math.abs(place[i] - want[i]) < 1, `${control.name}: ${place} ≠ ${want}`);
              }
            }
            fs.mkdirSync(screenshots, { recursive: true });
            await page.screenshot({ path: path.join(screenshots, `${h.browserName}-${width}x${height}.png`) });
          },
          { width, height },
        );
      });
    }
  });

  test("a viewport that changes while the program loads is fitted once it has loaded", async () => {
    const own = await h.serve();
    const release = own.holdProgram();
    const opened = await h.openPage(browser, `${own.origin}/`, { width: 1366, height: 768 }, async (page) => {
      await page.setViewport({ width: 740, height: 360 });
      release();
    });
    try {
      const width = await opened.page.$eval("#Form1", (e) => e.getBoundingClientRect().width);
      assert.ok(width <= 740, `the window is ${width} wide`);
      assert.deepEqual(opened.problems, []);
    } finally {
      await opened.context.close();
      await own.stop();
    }
  });

  if (h.browserName === "chromium") {
    test("touch works as clicks, and a prompt's keyboard offers digits, minus and comma", async () => {
      await withPage(
        h.scriptedUrl(server, "1/2+1/3"),
        async (page) => {
          const tap = async (selector) => {
            const box = await (await page.$(selector)).boundingBox();
            await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
          };
          await tap("#Command2");
          await page.waitForFunction(() => document.querySelectorAll("#print-area > div").length > 1);
          await tap("#Command1");
          await h.waitForDialog(page, "prompt");
          assert.equal(await page.$eval("#prompt-field", (e) => e.inputMode), "decimal");
          for (const digit of ["0", "5", "6"]) {
            await h.waitForDialog(page, "prompt");
            await page.keyboard.type(digit);
            await tap("#prompt-ok");
          }
          await h.waitForDialog(page, "question");
          await tap("#question-no");
          await h.waitForNoDialog(page);
          assert.equal(await h.boxText(page, "Text11"), "6");
        },
        { width: 360, height: 740, isMobile: true, hasTouch: true, deviceScaleFactor: 2 },
      );
    });
  }

  test("after one visit the page works offline, and asks no other host, stores nothing", async () => {
    const own = await h.serve();
    const opened = await h.openPage(browser, `${own.origin}/`);
    const { page } = opened;
    try {
      await page.evaluate(() => navigator.serviceWorker.ready);
      // The worker is active once it has kept every file.
      await page.waitForFunction(async () => (await caches.keys()).length > 0);
      await own.stop();
      await page.reload();
      await page.waitForSelector("#Form1.shown");
      await h.click(page, "Command1");
      // The drill's question is drawn at random: one whose sum is zero asks nothing and goes
      // straight to «далее».
      if ((await h.waitForAnyDialog(page)) === "prompt") {
        for (let box = 0; box < 3; ++box) {
          await h.waitForDialog(page, "prompt");
          await page.keyboard.press("Escape");
        }
      }
      await h.waitForDialog(page, "question");
      await h.click(page, "question-no");
      await h.waitForNoDialog(page);
      assert.equal((await h.printedLines(page)).length > 2, true);
      const stored = await page.evaluate(() => ({
        cookie: document.cookie,
        local: localStorage.length,
        session: sessionStorage.length,
      }));
      assert.deepEqual(stored, { cookie: "", local: 0, session: 0 });
      assert.deepEqual(opened.requested.filter((u) => new URL(u).origin !== own.origin), []);
      assert.deepEqual(opened.problems, []);
    } finally {
      await opened.context.close();
    }
  });
});
