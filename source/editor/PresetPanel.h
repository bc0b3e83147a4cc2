#pragma once

#include "PanelButtonsLookAndFeel.h"
#include "PresetDeletionOverlay.h"
#include "PresetSavePrompts.h"
#include "TooltipTexts.h"
#include "plugin/PresetManager.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace Gui
{
// The preset strip: previous and next buttons, the list of presets, a save button and a delete
// button, driving the preset store. After every load (from the list or the arrows) it sends a
// change message, so the editor can follow the loaded state; saving and deleting send none.
//
// The list and the arrows use one listing, the store's: user presets first, then the factory
// presets, each name once (a user preset hides a factory preset of the same name).
class PresetPanel : public juce::Component,
                    public juce::Button::Listener,
                    public juce::ComboBox::Listener,
                    public TooltipTexts,
                    public juce::ChangeBroadcaster
{
public:
    PresetPanel (Service::PresetManager&, PresetDeletionOverlay&);
    ~PresetPanel() override;

    // The save dialog closed: the window is drawn again, and the chosen file is saved.
    void saveChosenPreset (const juce::FileChooser&);

    // Saves the current settings as the user preset that the chosen file's name stands for
    // ("" for a cancelled dialog, which saves nothing). An existing user preset is replaced only
    // after the user agreed; a name the store cannot take, or a failed write, is reported.
    void saveUnderChosenPath (const juce::String& chosenPath);

    // Where the save dialog opens: "User Presets" when it exists, else the preset folder.
    juce::File getSaveDialogFolder() const;

    // Replaces the save questions and messages, which are message boxes by default.
    void setSavePrompts (std::unique_ptr<PresetSavePrompts>);

    // Shows the store's current preset, and enables Delete for a user preset, when it is not the
    // one the strip shows: the host may have restored another state. The folders are listed only
    // when the name changed, so it may run on every tick of a timer.
    void followCurrentPreset();

    juce::Button& getPreviousButton() noexcept { return previousButton; }
    juce::Button& getNextButton() noexcept { return nextButton; }
    juce::ComboBox& getPresetList() noexcept { return presetList; }
    juce::Button& getSaveButton() noexcept { return saveButton; }
    juce::Button& getDeleteButton() noexcept { return deleteButton; }

    void paint (juce::Graphics&) override {}
    void resized() override;
    void buttonClicked (juce::Button*) override;
    void comboBoxChanged (juce::ComboBox*) override;

private:
    // Lists the store's presets again, refills the list and selects the current preset.
    void loadPresetList();

    // Gives the button the help text of the key, a pointing-hand cursor, shows it and listens.
    void addButton (juce::Button&, const juce::String& helpKey);

    void step (int direction);
    void finishLoad();
    void selectCurrentPreset();
    void updateDeleteButton();
    void openSaveDialog();
    void save (const juce::String& name);
    void deleteConfirmedPreset();
    bool isUserPreset (const juce::String& name) const;

    Service::PresetManager* presetManager;
    juce::TextButton saveButton, deleteButton, previousButton, nextButton;
    juce::ComboBox presetList;
    std::unique_ptr<juce::FileChooser> fileChooser;
    juce::String presetToDelete;
    PresetDeletionOverlay* deletionOverlay;
    PanelButtonsLookAndFeel panelButtonsLookAndFeel { &saveButton, &deleteButton, &previousButton, &nextButton };
    Service::PresetList presets; // what the list shows and the arrows step through
    juce::String shownPreset;    // the store's current preset when the list last showed it
    std::unique_ptr<PresetSavePrompts> savePrompts;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetPanel)
};
} // namespace Gui
