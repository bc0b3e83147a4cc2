/*
 * Shows the save questions and messages as asynchronous alert windows over a component. The box
 * member owns each window, so only one is open at a time, and show replaces any open one. The
 * modal callback answers only the box it was made for, then releases it, repaints the host window
 * and passes the result on.
 */
#include "PresetSavePrompts.h"

namespace Gui
{
void repaintWindowAfterDialog (juce::Component& component)
{
    // getTopLevelComponent gives the outermost parent, or the component itself when it has none.
    component.getTopLevelComponent()->repaint();
}

MessageBoxSavePrompts::MessageBoxSavePrompts (juce::Component& centreOver) : associatedComponent (centreOver)
{
}

MessageBoxSavePrompts::~MessageBoxSavePrompts() = default;

void MessageBoxSavePrompts::askToReplace (const juce::String& name, std::function<void (bool)> reply)
{
    auto question = std::make_unique<juce::AlertWindow> ("Replace preset?",
                                                         "A user preset named " + name.quoted()
                                                             + " already exists. Do you want to replace it?",
                                                         juce::MessageBoxIconType::QuestionIcon, &associatedComponent);
    // Replace returns 1 and Cancel 0, so closing with Escape counts as a refusal.
    question->addButton ("Replace", 1, juce::KeyPress (juce::KeyPress::returnKey));
    question->addButton ("Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey));
    show (std::move (question), [reply] (int result) { reply (result == 1); });
}

void MessageBoxSavePrompts::tellNotSaved (const juce::String& reason)
{
    auto message = std::make_unique<juce::AlertWindow> ("Preset not saved", reason,
                                                        juce::MessageBoxIconType::WarningIcon, &associatedComponent);
    message->addButton ("OK", 0, juce::KeyPress (juce::KeyPress::returnKey), juce::KeyPress (juce::KeyPress::escapeKey));
    show (std::move (message), [] (int) {});
}

void MessageBoxSavePrompts::show (std::unique_ptr<juce::AlertWindow> newBox, std::function<void (int)> onClosed)
{
    // Assigning deletes any box still open; its pending callback then finds its pointer null and
    // is dropped.
    box = std::move (newBox);

    // The framework reports the result after the box closed, also when this object deleted it:
    // only a box that is still the open one may be answered and released.
    juce::Component::SafePointer<juce::AlertWindow> shown (box.get());

    // The box is not deleted on dismissal, because the box member owns it.
    box->enterModalState (true, juce::ModalCallbackFunction::create ([this, shown, onClosed] (int result)
                                                                     {
                                                                         if (shown == nullptr)
                                                                             return;

                                                                         // State is cleared before onClosed runs, so a
                                                                         // callback that opens another box is not undone by
                                                                         // this reset.
                                                                         box.reset();
                                                                         repaintWindowAfterDialog (associatedComponent);
                                                                         onClosed (result);
                                                                     }),
                          false);
}
} // namespace Gui
