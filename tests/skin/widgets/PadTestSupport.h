// Scaffolding of the pad tests: three recorded axes, a key event made by the test, and a pad's gestures.
#pragma once

#include "ImageWidgetsTestSupport.h"

#include "support/NoNativeEvent.h"

#include <string>
#include <vector>

namespace SkinWidgetsTests
{

// A key event of a code, a character and Shift, for asking a keyboard target what it accepts.
class CTestKeyEvent : public Zindel::GUI::IKeyEvent
{
public:
    CTestKeyEvent(int code, int character = -1, bool shift = false)
        : m_code(code), m_char(character), m_shift(shift)
    {
    }
    Zindel::GUI::INativeEvent& GetNativeEvent() const override { return m_native; }
    int GetKeyCode() const override { return m_code; }
    int GetChar() const override { return m_char; }
    bool IsModifierDown(int modifier) const override
    {
        return m_shift && modifier == Zindel::GUI::kShiftModifier;
    }
    int GetRepeatCount() const override { return 1; }

private:
    int m_code;
    int m_char;
    bool m_shift;
    mutable ZindelTesting::CNoNativeEvent m_native;
};

// A mouse event at a point made by the test, with the left button down and Option or Shift when asked.
class CTestMouseEvent : public Zindel::GUI::IMouseEvent
{
public:
    explicit CTestMouseEvent(const Zindel::Core::C2DPoint& point, bool option = false, bool shift = false)
        : m_point(point), m_option(option), m_shift(shift)
    {
    }
    Zindel::GUI::INativeEvent& GetNativeEvent() const override { return m_native; }
    Zindel::Core::C2DPoint GetPosition() const override { return m_point; }
    bool IsModifierDown(int modifier) const override
    {
        return (m_option && modifier == Zindel::GUI::kAltModifier) ||
               (m_shift && modifier == Zindel::GUI::kShiftModifier);
    }
    bool IsButtonDown(int button) const override { return button == Zindel::GUI::kLeftButton; }
    bool IsAnyButtonDown() const override { return true; }

private:
    Zindel::Core::C2DPoint m_point;
    bool m_option;
    bool m_shift;
    mutable ZindelTesting::CNoNativeEvent m_native;
};

// A parameter of [0, 1] with its own default, and the gestures its host hears.
struct SAxis
{
    explicit SAxis(float defaultValue, const char* name)
        : param(0.0f, 1.0f, 0.0f, "", Zindel::DataModel::Objects::ParamKind::kReal, name)
    {
        param.GetParamInfo().SetDefault(defaultValue);
    }
    // Clears the logs after setting the value.
    void Start(float value)
    {
        param.SetValue(value);
        param.log.clear();
        log.heard.clear();
    }
    int Gestures() const
    {
        bool balanced = false;
        const int count = CountGestures(log.heard, balanced);
        EXPECT_TRUE(balanced) << param.GetInfo().GetName() << ": every gesture ends, none inside another";
        return count;
    }

    CRecordingParam param;
    TParamLog log{param, ValueText};
};

} // namespace SkinWidgetsTests
