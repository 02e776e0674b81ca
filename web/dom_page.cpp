// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/dom_page.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

#include "form/scale.h"

namespace {

// Each text crosses as a pointer and its length in bytes of UTF-8; a text coming back is made
// with malloc and freed here.
std::string Taken(char* text) {
  // The text must be NUL-terminated: the JavaScript side allocates its UTF-8 length plus one and
  // writes the terminator. It is copied before being freed, so the returned string owns its bytes.
  std::string result(text);
  std::free(text);
  return result;
}

// EM_JS passes plain ints, so each length crosses as an int.
int Length(std::string_view text) { return static_cast<int>(text.size()); }

}  // namespace

// clang-format off
EM_JS(void, JsSetWindow, (const char* title, int title_length, int width, int height,
                          int red, int green, int blue, int text_red, int text_green,
                          int text_blue, int font_pixels, int bold, int line_pitch), {
  Module.page.setWindow(UTF8ToString(title, title_length), width, height,
                        [red, green, blue], [text_red, text_green, text_blue],
                        {pixels: font_pixels, bold: !!bold}, line_pitch);
});
EM_JS(void, JsAddFace, (const char* face, int length), {
  Module.page.addFace(UTF8ToString(face, length));
});
// The kind is used as an index into ["button", "box", "caption"], so ControlKind's values must
// follow that order. A control without a font sends a default Font, and the page treats a
// non-positive pixel count as no font of its own.
EM_JS(void, JsAddControl, (int index, int kind, const char* name, int name_length,
                           const char* caption, int caption_length, int left, int top, int width,
                           int height, int font_pixels, int bold, const char* accessible_name,
                           int accessible_name_length), {
  Module.page.addControl({
    index: index,
    kind: ["button", "box", "caption"][kind],
    name: UTF8ToString(name, name_length),
    caption: UTF8ToString(caption, caption_length),
    place: {left: left, top: top, width: width, height: height},
    font: font_pixels > 0 ? {pixels: font_pixels, bold: !!bold} : null,
    accessibleName: UTF8ToString(accessible_name, accessible_name_length),
  });
});
EM_JS(void, JsSetDialogButtons, (const char* ok, int ok_length, const char* cancel,
                                 int cancel_length, const char* yes, int yes_length,
                                 const char* no, int no_length), {
  Module.page.setDialogButtons(UTF8ToString(ok, ok_length), UTF8ToString(cancel, cancel_length),
                               UTF8ToString(yes, yes_length), UTF8ToString(no, no_length));
});
EM_JS(void, JsSetLongestReply, (int characters), { Module.page.setLongestReply(characters); });
EM_JS(void, JsShow, (), { Module.page.show(); });
EM_JS(void, JsSetBoxText, (const char* name, int name_length, const char* text, int length), {
  Module.page.setBoxText(UTF8ToString(name, name_length), UTF8ToString(text, length));
});
// The page's text is copied into memory from _malloc, which Taken frees after copying.
EM_JS(char*, JsGetBoxText, (const char* name, int name_length), {
  const text = Module.page.boxText(UTF8ToString(name, name_length));
  const size = lengthBytesUTF8(text) + 1;
  const result = _malloc(size);
  stringToUTF8(text, result, size);
  return result;
});
EM_JS(void, JsPrint, (const char* text, int length), {
  Module.page.print(UTF8ToString(text, length));
});
EM_JS(void, JsEndLine, (), { Module.page.endLine(); });
EM_JS(void, JsClearPrinted, (), { Module.page.clearPrinted(); });
// Passes a message to the page's announce method; no text comes back.
EM_JS(void, JsAnnounce, (const char* text, int length), {
  Module.page.announce(UTF8ToString(text, length));
});
// EM_ASYNC_JS awaits the page's dialog, so the C++ call suspends until the reply arrives. The
// reply crosses back in a _malloc buffer, freed by Taken.
EM_ASYNC_JS(char*, JsAskText, (const char* prompt, int prompt_length, const char* title,
                               int title_length, const char* description,
                               int description_length), {
  const reply = await Module.page.askText(UTF8ToString(prompt, prompt_length),
                                          UTF8ToString(title, title_length),
                                          UTF8ToString(description, description_length));
  const size = lengthBytesUTF8(reply) + 1;
  const result = _malloc(size);
  stringToUTF8(reply, result, size);
  return result;
});
// The yes-or-no answer crosses as 1 or 0, because only a number can be returned.
EM_ASYNC_JS(int, JsAskYesNo, (const char* question, int question_length, const char* title,
                              int title_length), {
  const yes = await Module.page.askYesNo(UTF8ToString(question, question_length),
                                         UTF8ToString(title, title_length));
  return yes ? 1 : 0;
});
// clang-format on

namespace web {

// Sends the window, faces, reply limit, controls and dialog buttons in turn, without showing
// anything; RunPage shows the page after the form exists. Each control's index i is the index
// web_press later receives, so it must follow the order of form::Controls().
DomPage::DomPage() {
  const form::Rgb surface = form::kSurfaceColour;
  const form::Rgb ink = form::kTextColour;
  JsSetWindow(form::kWindowTitle.data(), Length(form::kWindowTitle), form::kClientSize.width,
              form::kClientSize.height, surface.red, surface.green, surface.blue, ink.red,
              ink.green, ink.blue, form::kWindowFont.pixels, form::kWindowFont.bold ? 1 : 0,
              form::kPrintLinePitch);  // at full size: the page scales the whole window
  for (const std::string_view face : form::kFaces) JsAddFace(face.data(), Length(face));
  JsSetLongestReply(static_cast<int>(form::kLongestReply));
  const auto& controls = form::Controls();
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const form::Control& control = controls[i];
    // A control without a font sends a default Font; the page reads its pixel count as no font of
    // its own.
    const form::Font font = control.font.value_or(form::Font{});
    JsAddControl(static_cast<int>(i), static_cast<int>(control.kind), control.name.data(),
                 Length(control.name), control.caption.data(), Length(control.caption),
                 control.place.left, control.place.top, control.place.width, control.place.height,
                 font.pixels, font.bold ? 1 : 0, control.accessible_name.data(),
                 Length(control.accessible_name));
  }
  JsSetDialogButtons(kOkText.data(), Length(kOkText), kCancelText.data(), Length(kCancelText),
                     kYesText.data(), Length(kYesText), kNoText.data(), Length(kNoText));
}

void DomPage::SetBoxText(std::string_view name, const std::string& text) {
  JsSetBoxText(name.data(), Length(name), text.data(), Length(text));
}

std::string DomPage::GetBoxText(std::string_view name) const {
  return Taken(JsGetBoxText(name.data(), Length(name)));
}

void DomPage::Print(const std::string& text) { JsPrint(text.data(), Length(text)); }

void DomPage::EndLine() { JsEndLine(); }

void DomPage::ClearPrinted() { JsClearPrinted(); }

void DomPage::Announce(const std::string& message) { JsAnnounce(message.data(), Length(message)); }

std::string DomPage::AskText(const std::string& prompt, const std::string& title,
                             const std::string& description) {
  return Taken(JsAskText(prompt.data(), Length(prompt), title.data(), Length(title),
                         description.data(), Length(description)));
}

bool DomPage::AskYesNo(const std::string& question, const std::string& title) {
  return JsAskYesNo(question.data(), Length(question), title.data(), Length(title)) != 0;
}

namespace {

// The page and its window live as long as the document.
WebForm* the_form = nullptr;

}  // namespace

// Function-local statics are built once, so a second call keeps the first page, form and
// generator. the_form is set before JsShow, so presses from the shown page find a form.
void RunPage(drill::RandomSource& generator) {
  static DomPage page;
  static WebForm form(page, generator);
  the_form = &form;
  JsShow();
}

}  // namespace web

// Called by the page's glue.
extern "C" {

// A press of the control at that index of the description, by a click, a key, a touch or a
// script alike.
EMSCRIPTEN_KEEPALIVE void web_press(int control_index) {
  // Presses that arrive before RunPage, or with a negative index, are ignored; larger indexes are
  // passed on to Press.
  if (web::the_form != nullptr && control_index >= 0) {
    web::the_form->Press(static_cast<std::size_t>(control_index));
  }
}

// The scale at which the window fits the page's viewport, as the desktop window fits its screen;
// a page has no frame around the window.
EMSCRIPTEN_KEEPALIVE double web_scale_to_fit(int width, int height) {
  // The page passes a zero frame allowance, so the whole viewport counts toward the client area.
  return form::ScaleToFit({width, height}, {0, 0});
}

}  // extern "C"
