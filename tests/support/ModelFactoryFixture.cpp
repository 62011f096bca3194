// A skin model with its parser and model factory over model files written to a temporary folder.
#include "support/ModelFactoryFixture.h"

#include <fstream>

namespace ZindelTesting
{

// Members are built in the header's declaration order (folder, log, parser, model, factory), so
// the log exists before the parser and model take its address, and both exist before the factory
// is built over them.
CModelFactoryTest::CModelFactoryTest()
    : parser(&log), model(nullptr, nullptr, &log), factory(&log, parser, model)
{
}

std::string CModelFactoryTest::Write(const std::string& content, const std::string& name) const
{
    const std::string path = folder.Join(name);
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before its path is returned; binary mode writes the text's bytes without newline
    // translation.
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

bool CModelFactoryTest::Parse(const std::string& content, bool preParse)
{
    return factory.ParseModel(Write(content).c_str(), preParse);
}

bool CModelFactoryTest::PreParse(const std::string& content)
{
    return factory.PreParseModel(Write(content).c_str());
}

bool CModelFactoryTest::Build(const std::string& content)
{
    const std::string path = Write(content);
    // Earlier handlers are reset first, so this parse uses only the MODEL root and the factory's
    // build handlers.
    parser.ResetHandlers();
    parser.SetRootElement("MODEL");
    factory.RegisterBuildHandlers();
    return parser.ParseFile(path.c_str());
}

CTypedMessages CModelFactoryTest::Messages(bool withInformation) const
{
    CTypedMessages messages;
    for (const auto& message : log.GetMessages())
    {
        // Information lines are dropped unless asked for: a log holding one information and one
        // error line yields only the error's pair.
        if (withInformation || message.type != Zindel::Core::IMessageLog::kInformation)
        {
            messages.emplace_back(message.type, message.text.GetCString());
        }
    }
    return messages;
}

CCaseModel::CCaseModel(CModelFactoryTest& test)
    : test(test), model(nullptr, nullptr, &test.log), factory(&test.log, test.parser, model)
{
    // The log is shared with the fixture, so clearing it here lets Messages and LogText report
    // only this case's parse.
    test.log.Clear();
}

bool CCaseModel::Parse(const std::string& content, bool preParse)
{
    return factory.ParseModel(test.Write(content).c_str(), preParse);
}

bool CCaseModel::PreParse(const std::string& content)
{
    return factory.PreParseModel(test.Write(content).c_str());
}

std::string CModelFactoryTest::LogText() const
{
    std::string text;
    for (const auto& [type, message] : Messages(true))
    {
        // Each message becomes its numeric type, a space, its text and a newline.
        text += std::to_string(type) + " " + message + "\n";
    }
    return text;
}

} // namespace ZindelTesting
