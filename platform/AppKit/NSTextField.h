// Single-line text fields: the selectors they answer, with the C++ signature to send, and what tests read.
#pragma once

#include "platform/AppKit/NSGeometry.h"
#include "platform/CoreFoundation/CFBase.h"

// NSTextField (subclass of NSControl). Editable, selectable, drawing its background, not bordered at first.
// There is no separate field editor: the field itself is the first responder while it is edited, and the
// text notifications name the field as their object.
//   id   stringValue                         (id, SEL)              an NSString, kept by the field until its
//                                                                   text next changes; never nil
//   void setStringValue:                     (id, SEL, id string)   nil or a non-string empties the text;
//                                                                   the selection of the whole text ends
//   BOOL isEditable / isSelectable / isBordered / isBezeled / drawsBackground   (id, SEL)
//   void setEditable: / setSelectable: / setBordered: / setBezeled: / setDrawsBackground:   (id, SEL, BOOL)
//   id   textColor / backgroundColor / font  (id, SEL)              not retained for the caller
//   void setTextColor: / setBackgroundColor: / setFont:   (id, SEL, id)   retained
//   id   cell                                (id, SEL)              its NSTextFieldCell, kept by the field
//   void selectText:                         (id, SEL, id sender)   makes the field its window's first
//                                                                   responder and selects the whole text
//   BOOL acceptsFirstResponder               (id, SEL)              YES when enabled and editable or
//                                                                   selectable
//   BOOL resignFirstResponder                (id, SEL)              ends an edit under way; YES
//   BOOL becomeFirstResponder                (id, SEL)              YES
//   void keyDown:                            (id, SEL, id event)    while editable: printable characters
//                                            replace the selection or go in at the caret (characters
//                                            that would make the text longer than
//                                            ZindelAppKitTextFieldMaxTypedLength characters are refused:
//                                            nothing changes), delete (0x7f or 0x08) removes the
//                                            selection or the character before the caret, forward delete
//                                            (U+F728) the selection or the character after it, left and
//                                            right arrows (U+F702, U+F703), Home (U+F729) and End
//                                            (U+F72B) move the caret and end the selection; a new text
//                                            puts the caret at its end. Return (0x0d), Enter (0x03) or
//                                            newline end the edit; Tab (0x09) ends the edit and gives the
//                                            focus to the next control of the window's key-view loop (top
//                                            to bottom, then left to right, fields that accept first
//                                            responder and are not hidden; in a file panel its list and
//                                            buttons too), a field with its whole text selected,
//                                            Shift-Tab (back-tab 0x19, or Tab with Shift) to the previous
//                                            one, a field alone selects its own text; Control or Command
//                                            with A selects the whole text, with any other key goes to the
//                                            next responder; other keys, the other function keys
//                                            (U+F700 to U+F8FF) among them, go to the next responder
//   void textDidBeginEditing: / textDidChange: / textDidEndEditing:   (id, SEL, id notification)
//                                            sent by the field to itself with a notification named
//                                            "NSTextDidBeginEditingNotification", ... ("object": the
//                                            field): begin before the first change of an edit, change after
//                                            each change, end when Return ends the edit or the field
//                                            resigns first responder; an edit without a change sends
//                                            neither begin nor end. The field's own do nothing.
//   void drawRect:                           (id, SEL, NSRect)      the background colour over the bounds
//                                            when it draws its background (white for an editable field
//                                            without a colour), a one-point frame when
//                                            bordered, and the text in the text colour (the font given, or
//                                            the interface font): an editable field shows one line, the
//                                            whole text highlighted while selected, else the caret at its
//                                            place while it is its window's first responder, scrolled to
//                                            keep the caret in view; a field that cannot be edited shows
//                                            its text as lines, broken at line feeds and between words at
//                                            its width, from its top. Disabled fields draw their text grey.
//
// NSTextFieldCell (subclass of NSObject)
//   BOOL isScrollable                        (id, SEL)              NO at first
//   void setScrollable:                      (id, SEL, BOOL)

extern "C"
{

    // The most characters a field takes from the keyboard; setStringValue: is not limited.
    constexpr NSUInteger ZindelAppKitTextFieldMaxTypedLength = 4096;

    // setStringValue: messages the field received; 0 for anything but a text field.
    ZINDEL_PLATFORM_API NSUInteger ZindelAppKitTextFieldSetStringCount(id field);
    // Whether the whole text is selected (selectText:, until the text is typed over or set).
    ZINDEL_PLATFORM_API BOOL ZindelAppKitTextFieldSelectsAll(id field);

} // extern "C"
