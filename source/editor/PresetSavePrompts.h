#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace Gui
{
// Draws the whole window that holds the component again. Call it when a dialog that may have
// covered the window has closed: some hosts' windows (GTK hosts on Linux, such as Ardour) keep the
// dialog's picture where it lay until the pointer enters them.
void repaintWindowAfterDialog (juce::Component&);

// What saving a preset asks and tells the user. The preset panel shows these as message boxes;
// tests answer them directly.
class PresetSavePrompts
{
public:
    virtual ~PresetSavePrompts() = default;

    // Asks whether the user preset `name` may be replaced and calls `reply` with the answer,
    // possibly later. `reply` may also never be called.
    virtual void askToReplace (const juce::String& name, std::function<void (bool replace)> reply) = 0;

    // Says why nothing was saved.
    virtual void tellNotSaved (const juce::String& reason) = 0;
};

// The prompts as message boxes centred over a component, whose window is drawn again when a box
// closes. A box still open when this object goes is closed with it, and its answer is dropped.
class MessageBoxSavePrompts : public PresetSavePrompts
{
public:
    explicit MessageBoxSavePrompts (juce::Component& centreOver);
    ~MessageBoxSavePrompts() override;

    void askToReplace (const juce::String& name, std::function<void (bool replace)> reply) override;
    void tellNotSaved (const juce::String& reason) override;

private:
    void show (std::unique_ptr<juce::AlertWindow>, std::function<void (int result)> onClosed);

    juce::Component& associatedComponent;
    std::unique_ptr<juce::AlertWindow> box;
};
} // namespace Gui
