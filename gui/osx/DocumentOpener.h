// Opening a document or a web address with the user's default application.
#pragma once

namespace Zindel::GUI::OSXGUIUtils
{

// Starts the opener with the text as its one argument, without a shell, and waits for it: nothing in
// the text (blanks, quotes, "$(...)", backquotes, ";") is interpreted. One pair of double quotes that
// encloses the whole text is removed first. True exactly when the opener ran and exited with status 0;
// a null or empty text runs nothing and answers false.
bool OpenDocument(const char* text);

// The program OpenDocument starts: a path, or a name looked up on PATH. Null (and the start) means
// "xdg-open". Meant for tests; set it while no OpenDocument runs.
void SetDocumentOpener(const char* program);

} // namespace Zindel::GUI::OSXGUIUtils
