// A UI factory over a stand-in skin window that records what SKIN sets on it.
#include "SkinUIFactoryFixture.h"

#include "datamodel/objects/IParamValueToText.h"
#include "gui/CResourcesManager.h"

#include <fstream>

namespace ZindelTesting
{

// Calls Reference once per name in the list's order, so a name given twice is referenced twice.
void ReferenceAll(Zindel::SkinEngine::CSkinModel& model, std::initializer_list<const char*> names)
{
    for (const char* name : names)
    {
        model.GetExposure().Reference(name);
    }
}

std::string TextOf(const Zindel::DataModel::Objects::IConstParamInfo& info, float value)
{
    // ToText hands its text back through the out pointer. The delete[] below frees it, so that
    // text must come from new[]. A null result becomes "<null>" before the delete, and deleting
    // null does nothing.
    char* text = nullptr;
    info.GetValueToText()->ToText(&text, value);
    std::string result = text != nullptr ? text : "<null>";
    delete[] text;
    return result;
}

// Members are built in declaration order: folder, log, parser, data, window, factory. Each one
// here takes references to members declared before it: the window takes data as its skin UI, and
// the factory takes the parser and the window.
CSkinUIFactoryTest::CSkinUIFactoryTest()
    : parser(&log), data(nullptr, nullptr, &log), window(data),
      factory(&log, parser, window, Zindel::GUI::CResourcesManager::GetInstance())
{
}

// Resets the factory before clearing the data, the same order the tests use between their cases.
CSkinUIFactoryTest::~CSkinUIFactoryTest()
{
    factory.Reset();
    data.Clear();
}

std::string CSkinUIFactoryTest::Write(const std::string& content, const std::string& name) const
{
    const std::string path = folder.Join(name);
    // The stream is a temporary, so it is closed and flushed at the end of this statement. The
    // file is complete before its path is returned.
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

CTypedMessages CSkinUIFactoryTest::Messages(bool withInformation) const
{
    CTypedMessages messages;
    for (const auto& message : log.GetMessages())
    {
        // Information lines are dropped only when withInformation is false. Warnings and errors
        // are always kept.
        if (withInformation || message.type != Zindel::Core::IMessageLog::kInformation)
        {
            messages.emplace_back(message.type, message.text.GetCString());
        }
    }
    return messages;
}

int CSkinUIFactoryTest::Count(const std::string& text) const
{
    int count = 0;
    for (const auto& message : log.GetMessages())
    {
        // Counts only messages whose whole text equals the given text, not those that merely
        // contain it.
        count += text == message.text.GetCString() ? 1 : 0;
    }
    return count;
}

bool CSkinUIFactoryTest::IsReferenced(const char* id)
{
    return data.GetSkinModel().GetExposure().IsReferenced(id);
}

} // namespace ZindelTesting
