/*
 * Keeps a strip of controls in step with the preset store. loadPresetList copies the store's
 * listing into presets and rebuilds the combo box from it; comboBoxChanged and step index that
 * same copy, so item ids and names must stay in step. Every load ends in finishLoad, which shows
 * the store's current preset, enables Delete only for a user preset and broadcasts a change.
 * Saving goes through an asynchronous file chooser and the save prompts; deleting goes through the
 * overlay, whose OK button this panel also listens to.
 */
#include "PresetPanel.h"

#include "ChosenPresetName.h"
#include "plugin/PresetName.h"

#include <iostream>

namespace Gui
{
namespace
{
const juce::String userFolder ("User Presets");

// Turns the store's refusal into a sentence for the user; Refusal::none gives an empty string.
juce::String refusedNameMessage (const juce::String& name)
{
    using Service::PresetName::Refusal;
    const auto refused = name.quoted() + " cannot be a preset name: ";

    switch (Service::PresetName::check (name))
    {
        case Refusal::blank:
            return "Please give the preset a name.";
        case Refusal::tooManyCharacters:
            return name.quoted() + " is too long: a preset name has at most "
                   + juce::String (Service::PresetName::maximumLength) + " characters.";
        case Refusal::fileNameTooLong:
            return name.quoted() + " is too long to be stored as a file on this computer: in a file name, many"
                   " characters outside the Latin alphabet take more room than a Latin letter, so fewer of"
                   " them fit. Please choose a shorter name.";
        case Refusal::leadingDotOrTilde:
            return refused + "it starts with \".\" or \"~\".";
        case Refusal::forbiddenCharacter:
            return refused + "it holds one of / \\ : * ? \" < > | or a control character.";
        case Refusal::deviceName:
            return refused + "Windows keeps it for a device, as it keeps CON, PRN, AUX, NUL, COM1 and LPT1.";
        case Refusal::none:
            break;
    }

    return {};
}
} // namespace

PresetPanel::PresetPanel (Service::PresetManager& store, PresetDeletionOverlay& overlay)
    : presetManager (&store), deletionOverlay (&overlay), savePrompts (std::make_unique<MessageBoxSavePrompts> (*this))
{
    setLookAndFeel (&panelButtonsLookAndFeel);

    addButton (saveButton, "Save");
    addButton (deleteButton, "Delete");
    addButton (previousButton, "<");
    addButton (nextButton, ">");

    presetList.setTextWhenNothingSelected ("None");
    presetList.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    addAndMakeVisible (presetList);
    presetList.addListener (this);
    presetList.setTooltip (getTooltip ("presetList"));

    // The panel hears OK as the overlay does, and that is how a confirmed question becomes a
    // deletion in buttonClicked.
    deletionOverlay->getOkButton().addListener (this);

    loadPresetList();
    presetList.setAlwaysOnTop (true);
    updateDeleteButton();
}

PresetPanel::~PresetPanel()
{
    for (auto* button : { &saveButton, &deleteButton, &previousButton, &nextButton })
        button->removeListener (this);

    presetList.removeListener (this);
    // The overlay is not owned by the panel, so without this its button would keep a listener
    // pointing at a deleted panel.
    deletionOverlay->getOkButton().removeListener (this);
    setLookAndFeel (nullptr);
}

void PresetPanel::addButton (juce::Button& button, const juce::String& helpKey)
{
    button.setTooltip (getTooltip (helpKey.toStdString()));
    button.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    addAndMakeVisible (button);
    button.addListener (this);
}

void PresetPanel::loadPresetList()
{
    presets = presetManager->getAllPresets();

    const auto isUser = [this] (const juce::String& name) { return presets.folderOf[name] == userFolder; };
    const auto& names = presets.names;
    // This is the index of the first name not in the user folder. User names are expected to come
    // first, so every name before it is a user preset. When all are user presets, or the list is
    // empty, it equals the size and the factory heading is added after the loop, so both headings
    // always appear.
    const auto firstFactory = std::find_if_not (names.begin(), names.end(), isUser) - names.begin();

    presetList.clear (juce::dontSendNotification);
    presetList.addSectionHeading ("USER PRESETS");

    for (int i = 0; i < names.size(); ++i)
    {
        if (i == firstFactory)
        {
            presetList.addSeparator();
            presetList.addSectionHeading ("FACTORY PRESETS");
        }

        // Item ids are the index plus one because a combo box id of 0 means no selection;
        // comboBoxChanged subtracts the one again.
        presetList.addItem (names[i], i + 1);
    }

    if (firstFactory == names.size())
    {
        presetList.addSeparator();
        presetList.addSectionHeading ("FACTORY PRESETS");
    }

    selectCurrentPreset();
}

void PresetPanel::resized()
{
    // Worked at 400 by 30: the arrows are 18 wide with gaps of 7.2 and the save gap is 4. The list
    // is 281.6 wide, at x 50 and y 3, and 24 high. Save sits at x 336 and delete at x 358, both 30
    // square.
    const float w = static_cast<float> (getWidth()), h = static_cast<float> (getHeight());
    const float arrowWidth = 0.6f * h, arrowGap = 0.018f * w, saveGap = 0.01f * w;
    const float listWidth = w - 2.0f * arrowGap - 2.0f * saveGap - 2.0f * arrowWidth - 2.0f * h;
    const float saveX = 2.0f * arrowGap + 2.0f * arrowWidth + saveGap + listWidth;
    const int side = juce::roundToInt (h);

    previousButton.setBounds (0, 0, juce::roundToInt (arrowWidth), side);
    nextButton.setBounds (juce::roundToInt (arrowGap + arrowWidth), 0, juce::roundToInt (arrowWidth), side);
    presetList.setBounds (juce::roundToInt (2.0f * arrowGap + 2.0f * arrowWidth), juce::roundToInt ((h - 0.8f * h) * 0.5f),
                          juce::roundToInt (listWidth), juce::roundToInt (0.8f * h));
    saveButton.setBounds (juce::roundToInt (saveX), 0, side, side);
    // The delete button overlaps the save button's right edge and lies above it; the icons
    // are inset far enough not to touch.
    deleteButton.setBounds (juce::roundToInt (saveX + h - 2.0f * saveGap), 0, side, side);
}

void PresetPanel::buttonClicked (juce::Button* button)
{
    if (button == &saveButton)
        openSaveDialog();
    else if (button == &previousButton)
        step (-1);
    else if (button == &nextButton)
        step (+1);
    else if (button == &deleteButton)
    {
        // The name is captured when the question is asked, so a load between the question and OK
        // does not change which preset is deleted.
        presetToDelete = presetManager->getCurrentPreset();
        deletionOverlay->ask (presetToDelete);
    }
    else if (button == &deletionOverlay->getOkButton())
        deleteConfirmedPreset();
}

void PresetPanel::comboBoxChanged (juce::ComboBox* box)
{
    if (box != &presetList)
        return;

    // The panel's own refills and setText calls pass dontSendNotification, so they do not reach
    // this handler.
    presetManager->loadPreset (presets.names[presetList.getSelectedId() - 1]);
    finishLoad();
}

void PresetPanel::step (int direction)
{
    // The arrows go through what the store lists now, so a preset that appeared or vanished
    // since the list was filled neither stays out of reach nor blocks the way.
    loadPresetList();

    const auto& names = presets.names;

    if (! names.isEmpty())
    {
        const int current = names.indexOf (presetManager->getCurrentPreset());
        // A found index steps with wrap-around: with 5 names, -1 from 0 gives (0 - 1 + 5) % 5 = 4.
        // A current preset missing from the list starts at the first name going forward or the
        // last going back.
        const int target = current < 0 ? (direction > 0 ? 0 : names.size() - 1)
                                       : (current + direction + names.size()) % names.size();
        presetManager->loadPreset (names[target]);
    }

    // Runs even with no names, so the strip and its listeners still refresh.
    finishLoad();
}

void PresetPanel::finishLoad()
{
    selectCurrentPreset();
    updateDeleteButton();
    sendChangeMessage();
}

// A name that the list does not hold (a restored state may bring any) is shown as its text.
void PresetPanel::selectCurrentPreset()
{
    // shownPreset records what was shown, and followCurrentPreset compares it with the store's
    // current name.
    shownPreset = presetManager->getCurrentPreset();
    presetList.setText (shownPreset, juce::dontSendNotification);
}

void PresetPanel::followCurrentPreset()
{
    if (presetManager->getCurrentPreset() == shownPreset)
        return;

    loadPresetList();
    updateDeleteButton();
}

void PresetPanel::updateDeleteButton()
{
    deleteButton.setEnabled (isUserPreset (presetManager->getCurrentPreset()));
}

bool PresetPanel::isUserPreset (const juce::String& name) const
{
    return presetManager->getUserPresets().names.contains (name);
}

juce::File PresetPanel::getSaveDialogFolder() const
{
    const auto userPresets = presetManager->getUserPresetFolder();
    return userPresets.isDirectory() ? userPresets : presetManager->getPresetFolder();
}

void PresetPanel::setSavePrompts (std::unique_ptr<PresetSavePrompts> prompts)
{
    savePrompts = std::move (prompts);
}

void PresetPanel::openSaveDialog()
{
    fileChooser = std::make_unique<juce::FileChooser> ("Save preset as...", getSaveDialogFolder(),
                                                       "*." + Service::PresetManager::presetExtension);
    fileChooser->launchAsync (juce::FileBrowserComponent::saveMode,
                              [this] (const juce::FileChooser& chooser) { saveChosenPreset (chooser); });
}

void PresetPanel::saveChosenPreset (const juce::FileChooser& chooser)
{
    repaintWindowAfterDialog (*this);
    saveUnderChosenPath (chooser.getResult().getFullPathName());
}

void PresetPanel::saveUnderChosenPath (const juce::String& chosenPath)
{
    if (chosenPath.isEmpty())
        return;

    const auto name = ChosenPresetName::fromPath (chosenPath);

    // A refused name is reported and nothing is written.
    if (! Service::PresetName::isAcceptable (name))
    {
        savePrompts->tellNotSaved (refusedNameMessage (name));
        return;
    }

    const auto target = presetManager->getUserPresetFolder().getChildFile (name + "." + Service::PresetManager::presetExtension);

    // Only the user folder is checked, so a name shared only with a factory preset is saved
    // without asking.
    if (! target.exists())
    {
        save (name);
        return;
    }

    // The answer may come after the panel has gone.
    savePrompts->askToReplace (name, [panel = juce::Component::SafePointer<PresetPanel> (this), name] (bool replace)
                               {
                                   if (panel != nullptr && replace)
                                       panel->save (name);
                               });
}

void PresetPanel::save (const juce::String& name)
{
    if (! presetManager->savePreset (name))
        savePrompts->tellNotSaved ("The preset " + name.quoted() + " could not be written to "
                                   + presetManager->getUserPresetFolder().getFullPathName() + ".");

    // The list is reloaded whether or not the write worked, so it shows what the store now holds.
    loadPresetList();
    updateDeleteButton();
}

void PresetPanel::deleteConfirmedPreset()
{
    // Checked again at OK, since the store may have changed after the question was asked; a
    // factory preset is not deleted.
    if (! isUserPreset (presetToDelete))
    {
        std::cout << "Unable to delete factory preset." << std::endl;
        return;
    }

    presetManager->deletePreset (presetToDelete);
    loadPresetList();
    updateDeleteButton();
}
} // namespace Gui
