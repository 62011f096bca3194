// The interface of a log that parsers fill with errors, warnings and information.
#pragma once

namespace Zindel::Core
{

class IMessageLog
{
public:
    // Message types.
    enum EType : int
    {
        kError = 0,
        kWarning = 1,
        kInformation = 2,
    };

    // The text is copied. Everything this system logs uses level 0.
    virtual void LogMessage(int type, const char* text, unsigned level) = 0;
    virtual ~IMessageLog() = default;
};

} // namespace Zindel::Core
