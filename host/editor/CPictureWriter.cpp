// The gui command's pictures of its windows.
#include "host/editor/CPictureWriter.h"
#include "graphics/PremultipliedPng.h"
#include "host/editor/AppKitCalls.h"
#include "host/editor/EditorOutput.h"
#include "platform/AppKit/NSToolTip.h"
#include "platform/AppKit/ZindelAppKitHooks.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace Zindel::Host
{

namespace
{

// A window's title as a part of a file name: letters, digits, "." and "-" kept, every other run "-".
std::string FileNamePart(const std::string& title)
{
    // Kept characters are copied as they are, and each run of other characters becomes one "-". A
    // run at the start adds nothing, because the check needs a non-empty part. For example, "Mix /
    // Bus 2" becomes "Mix-Bus-2": the space adds "-", while "/" and the next space are skipped
    // because the part already ends in "-".
    std::string part;
    for (const char c : title)
    {
        const bool kept = std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '-';
        if (kept)
        {
            part += c;
        }
        else if (!part.empty() && part.back() != '-')
        {
            part += '-';
        }
    }
    // Trailing "-" and "." are trimmed, so a title of "..." or of only punctuation leaves nothing
    // and falls back to "window".
    while (!part.empty() && (part.back() == '-' || part.back() == '.'))
    {
        part.pop_back();
    }
    return part.empty() ? "window" : part;
}

// Draws the window `over` on the pixels of `under` (rows top first, `width` a row, the whole frame) where
// their frames meet, as the screen shows one window in front of another; premultiplied source-over.
void DrawOver(std::vector<uint32_t>& pixels, NSUInteger width, id under, id over)
{
    NSUInteger overWidth = 0;
    NSUInteger overHeight = 0;
    const uint32_t* top = ZindelAppKitWindowPixels(over, &overWidth, &overHeight);
    // With no pixels for the top window, or an empty target row, nothing is drawn.
    if (top == nullptr || width == 0)
    {
        return;
    }
    // The target's height is derived from its pixel count, so `pixels` must hold whole rows of
    // `width`.
    const NSUInteger height = pixels.size() / width;
    const NSRect a = ZindelSend<NSRect>(under, Sel("frame"));
    const NSRect b = ZindelSend<NSRect>(over, Sel("frame"));
    // Frames have their origin at the bottom left, so the vertical offset compares the tops of the
    // two frames. For example, an under-frame with y 100 and height 400 has its top at 500; an
    // over-frame with y 300 and height 150 has its top at 450; its row 0 then lands on target row
    // 50.
    const long left = std::lround(b.origin.x - a.origin.x);
    const long down = std::lround((a.origin.y + a.size.height) - (b.origin.y + b.size.height));
    for (NSUInteger row = 0; row < overHeight; ++row)
    {
        // Rows and columns falling outside the target are skipped, so a window reaching past the
        // edge is clipped rather than written out of bounds.
        const long y = down + static_cast<long>(row);
        if (y < 0 || y >= static_cast<long>(height))
        {
            continue;
        }
        for (NSUInteger column = 0; column < overWidth; ++column)
        {
            const long x = left + static_cast<long>(column);
            if (x < 0 || x >= static_cast<long>(width))
            {
                continue;
            }
            const uint32_t source = top[row * overWidth + column];
            uint32_t& target = pixels[static_cast<size_t>(y) * width + static_cast<size_t>(x)];
            // The target keeps the share that the source's alpha leaves. For example, a source
            // alpha of 128 gives keep 127, and a target channel of 200 becomes (200·127+127)/255 =
            // 100, to which the source channel is added. The alpha byte goes through the same sum:
            // 128 + 127 = 255.
            const uint32_t keep = 255 - (source >> 24);
            uint32_t blended = 0;
            for (int shift = 0; shift < 32; shift += 8)
            {
                const uint32_t channel =
                    ((source >> shift) & 0xFF) + (((target >> shift) & 0xFF) * keep + 127) / 255;
                // The clamp keeps a sum above 255 from carrying into the next channel.
                blended |= std::min<uint32_t>(channel, 255) << shift;
            }
            target = blended;
        }
    }
}

} // namespace

bool CPictureWriter::WritePicture(const std::string& path, id window, bool tooltip)
{
    NSUInteger width = 0;
    NSUInteger height = 0;
    const uint32_t* shown = ZindelAppKitWindowPixels(window, &width, &height);
    std::vector<uint32_t> pixels;
    if (shown != nullptr)
    {
        // A window without pixels leaves `pixels` empty, and the writer is then passed null with
        // the sizes the call reported.
        pixels.assign(shown, shown + width * height);
    }
    // The tooltip is drawn only when its owner is this very window, so a tooltip shown by another
    // window is left out.
    if (tooltip && ZindelAppKitShownToolTipOwner() == window)
    {
        DrawOver(pixels, width, window, ZindelAppKitShownToolTipWindow());
    }
    // The process id in the temporary name keeps two hosts writing the same path from sharing one
    // partial file.
    const std::string temporary = path + ".partial-" + std::to_string(getpid());
    // The watchdog is told the partial file's name while it exists and is told an empty name once
    // it is renamed or removed.
    m_status.Watchdog().SetPendingFile(temporary);
    // `&&` short-circuits, so the rename is tried only after a successful write. A failure of
    // either step removes the partial file.
    const bool written = Graphics::WritePremultipliedPng(temporary, pixels.empty() ? nullptr : pixels.data(),
                                                         static_cast<int>(width), static_cast<int>(height),
                                                         static_cast<int>(width)) &&
                         std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!written)
    {
        std::remove(temporary.c_str());
    }
    m_status.Watchdog().SetPendingFile("");
    return written;
}

void CPictureWriter::WriteWindow(id window)
{
    // Pictures stop once the command has been told anything other than done, so a failure is not
    // followed by more files.
    if (m_windowsFolder.empty() || m_status.Told() != kExitDone)
    {
        return;
    }
    // The number is taken before the pixels are checked, so a window without a picture still uses
    // up its number in the sequence.
    ++m_windowsWritten;
    char number[16];
    // "%02u" pads to two digits: 3 gives "03", while 123 stays "123".
    std::snprintf(number, sizeof number, "%02u", m_windowsWritten);
    const std::string title = m_editor.TitleOf(window);
    const std::string path =
        (std::filesystem::path(m_windowsFolder) / (number + ("-" + FileNamePart(title)) + ".png")).string();
    NSUInteger width = 0;
    NSUInteger height = 0;
    if (ZindelAppKitWindowPixels(window, &width, &height) == nullptr)
    {
        PrintLine("window", std::string(number) + " \"" + title + "\" has no picture");
        return;
    }
    // Failing to write a picture is recorded as the command's failure, and that failure also stops
    // later pictures through the check above.
    if (!WritePicture(path, window))
    {
        m_status.SetFailure(Fail("cannot write \"" + path + "\""));
        return;
    }
    PrintLine("window", std::string(number) + " \"" + title + "\" " + std::to_string(width) + " x " +
                            std::to_string(height) + " written to " + path);
}

void CPictureWriter::CaptureWindows()
{
    if (m_windowsFolder.empty())
    {
        return;
    }
    // A window shown since the last turn of the loop may not have drawn itself yet.
    ZindelAppKitDisplayWindows();
    // The windows are snapshotted first, because writing a picture calls out and the ordered list
    // is read only here.
    std::vector<id> shown;
    for (NSUInteger i = 0; i < ZindelAppKitOrderedWindowCount(); ++i)
    {
        shown.push_back(ZindelAppKitOrderedWindowAt(i));
    }
    // A window that went is forgotten: another may come at its address.
    m_seenWindows.erase(
        std::remove_if(m_seenWindows.begin(), m_seenWindows.end(),
                       [&](id seen) { return std::find(shown.begin(), shown.end(), seen) == shown.end(); }),
        m_seenWindows.end());
    // Walks the snapshot from its last index to its first. A window is written only when it is not
    // already remembered, so each one is pictured once for as long as it stays shown.
    for (auto window = shown.rbegin(); window != shown.rend(); ++window)
    {
        if (std::find(m_seenWindows.begin(), m_seenWindows.end(), *window) == m_seenWindows.end())
        {
            m_seenWindows.push_back(*window);
            WriteWindow(*window);
        }
    }
}

} // namespace Zindel::Host
