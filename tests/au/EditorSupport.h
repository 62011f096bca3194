// What the editor tests of the components share: the pictures and in-process editors of EditorWindow.h,
// and the host command run on an editor.
#pragma once

#include "EditorWindow.h"
#include "host/HostCommandSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace EffectTests
{

using Zindel::Host::Testing::CCommandResult;

// "halvex-host gui" on a component, in a process of its own with a home folder of its own.
class EditorCommand : public testing::Test
{
protected:
    CCommandResult Gui(const std::string& component, std::vector<std::string> options)
    {
        options.insert(options.begin(), {"gui", component});
        return Zindel::Host::Testing::RunHost(options, m_folder, {"HOME=" + m_folder.GetPath()});
    }

    std::string Path(const std::string& name) const { return m_folder.Join(name); }

    const CTempFolder m_folder;
};

} // namespace EffectTests
