/*
 * Tests for the preset strip: how ChosenPresetName::fromPath turns a chosen file path into a
 * preset name, the pixel layout of PresetPanel and PresetDeletionOverlay at three sizes, and the
 * flows in which the panel's arrows, list, save and delete buttons drive a Service::PresetManager
 * over a test folder. The PresetPanelFlows fixture owns the parameter state, the store, the
 * overlay and a record of save prompts. It builds the panel on demand and counts its change
 * messages, so each flow checks files on disk, the current preset, the listed items and those
 * messages together. A window subclass records repaints after dialogs close. The last tests
 * destroy the panel while a question or dialog it opened is still pending.
 */
#include "support/GuiHarness.h"
#include "support/PresetTestSupport.h"

#include "editor/ChosenPresetName.h"
#include "editor/PresetPanel.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace
{
using Gui::ChosenPresetName::PathStyle;

// ---------------------------------------------------------------------------------------------
// The name a chosen file stands for

TEST (ChosenPresetName, IsTheChosenFilesNameWithoutThePresetExtension)
{
    // One path, the style it is split in, and the name expected from it.
    struct Case
    {
        PathStyle style;
        const char* path;
        const char* name;
    };

    // Only a trailing preset extension is cut, compared without case: "My.Preset.sorpreset" gives
    // "My.Preset" and "LOUD.SORPRESET" gives "LOUD", while "Vocal 2.5" keeps its ".5". Dots in
    // folder names never count. Cutting ".sorpreset" from "...sorpreset" leaves "..". Posix keeps
    // a backslash inside the name; windows splits on both separators. A trailing separator, or an
    // empty path, gives an empty name.
    const Case cases[] {
        { PathStyle::posix, "/home/u/.config/Velmora Effects/Sorvane/Presets/User Presets/Big Room.sorpreset", "Big Room" },
        { PathStyle::posix, "/tmp/somewhere else/Big Room.sorpreset", "Big Room" },
        { PathStyle::posix, "/a/My.Preset.sorpreset", "My.Preset" },
        { PathStyle::posix, "/a/LOUD.SORPRESET", "LOUD" },
        { PathStyle::posix, "/a/Vocal 2.5", "Vocal 2.5" },
        { PathStyle::posix, "/a/No Extension", "No Extension" },
        { PathStyle::posix, "/a.b/c.d/Plain", "Plain" },
        { PathStyle::posix, "/a/back\\slash.sorpreset", "back\\slash" },
        { PathStyle::posix, "/a/...sorpreset", ".." },
        { PathStyle::posix, "/a/.sorpreset", "" },
        { PathStyle::posix, "/a/folder/", "" },
        { PathStyle::posix, "", "" },
        { PathStyle::windows, "C:\\Users\\u\\AppData\\Roaming\\Velmora Effects\\Sorvane\\Presets\\User Presets\\Big Room.sorpreset",
          "Big Room" },
        { PathStyle::windows, "C:/Users/u/Desktop/Mixed\\Separators.sorpreset", "Separators" },
        { PathStyle::windows, "C:\\Users\\u\\Desktop\\Mixed/Again.sorpreset", "Again" },
        { PathStyle::windows, "\\\\server\\share\\Pad.sorpreset", "Pad" },
        { PathStyle::windows, "\\\\?\\C:\\long\\Long.Name.sorpreset", "Long.Name" },
        { PathStyle::windows, "C:\\a.b\\Plain", "Plain" },
        { PathStyle::windows, "D:\\Presets\\", "" },
    };

    // The path is streamed after a failure, so the report names the case that broke.
    for (const auto& c : cases)
        EXPECT_EQ (Gui::ChosenPresetName::fromPath (juce::String::fromUTF8 (c.path), c.style), juce::String::fromUTF8 (c.name))
            << c.path;
}

// ---------------------------------------------------------------------------------------------
// Layout

TEST (PresetPanelLayout, ChildrenAtTheDefaultSizeAndTheResizeLimits)
{
    // The bounds each child must have after the panel is resized to width by height.
    struct Case
    {
        int width, height;
        juce::Rectangle<int> previous, next, list, save, remove;
    };

    // The sizes are exact pixels at the default size and the two resize limits. At 368 x 40 the
    // arrows are 24 wide, save and delete are 40-pixel squares, and the list is inset 4 from top
    // and bottom. At 30 high that inset becomes 3, so any change to the layout's rounding shows
    // here.
    const Case cases[] {
        { 368, 40, { 0, 0, 24, 40 }, { 31, 0, 24, 40 }, { 61, 4, 219, 32 }, { 284, 0, 40, 40 }, { 317, 0, 40, 40 } },
        { 278, 30, { 0, 0, 18, 30 }, { 23, 0, 18, 30 }, { 46, 3, 166, 24 }, { 215, 0, 30, 30 }, { 240, 0, 30, 30 } },
        { 600, 64, { 0, 0, 38, 64 }, { 49, 0, 38, 64 }, { 98, 6, 362, 51 }, { 466, 0, 64, 64 }, { 518, 0, 64, 64 } },
    };

    // The panel needs a store and an overlay to exist. The store works on the fixture's own
    // folder, so none of these presets touch a real one.
    const PresetFolderFixture folder;
    PresetTestState parameters;
    Service::PresetManager store (parameters.state, folder.presetFolder);
    PresetDeletionOverlay overlay;
    Gui::PresetPanel panel (store, overlay);

    for (const auto& c : cases)
    {
        // The same panel is resized case after case, so the layout must depend only on the current
        // size and not on earlier ones.
        panel.setSize (c.width, c.height);
        const auto at = juce::String (c.width) + " x " + juce::String (c.height);
        EXPECT_EQ (panel.getPreviousButton().getBounds(), c.previous) << at;
        EXPECT_EQ (panel.getNextButton().getBounds(), c.next) << at;
        EXPECT_EQ (panel.getPresetList().getBounds(), c.list) << at;
        EXPECT_EQ (panel.getSaveButton().getBounds(), c.save) << at;
        EXPECT_EQ (panel.getDeleteButton().getBounds(), c.remove) << at;
    }
}

TEST (PresetDeletionOverlayLayout, ButtonsAtTheDefaultSizeAndTheResizeLimits)
{
    struct Case
    {
        int width, height;
        juce::Rectangle<int> cancel, ok;
    };

    // Cancel and OK are given separately, and at 1500 x 715 their sizes differ by a pixel; the
    // test pins the rounding exactly as laid out.
    const Case cases[] {
        { 920, 439, { 319, 248, 123, 29 }, { 478, 249, 123, 29 } },
        { 694, 331, { 240, 187, 93, 22 }, { 360, 188, 93, 22 } },
        { 1500, 715, { 520, 405, 200, 47 }, { 779, 405, 201, 48 } },
    };

    PresetDeletionOverlay overlay;

    for (const auto& c : cases)
    {
        overlay.setSize (c.width, c.height);
        const auto at = juce::String (c.width) + " x " + juce::String (c.height);
        EXPECT_EQ (overlay.getCancelButton().getBounds(), c.cancel) << at;
        EXPECT_EQ (overlay.getOkButton().getBounds(), c.ok) << at;
    }

    overlay.setSize (920, 439);
    // At the default size the message box's area is a float rectangle centred in the overlay.
    EXPECT_EQ (overlay.getContentArea(), juce::Rectangle<float> (284, 146, 352, 147));

    // A window smaller than the box's margins must give an empty area rather than one with a
    // negative width or height.
    overlay.setSize (10, 30);
    EXPECT_TRUE (overlay.getContentArea().isEmpty()) << "never negative in size";
}

// ---------------------------------------------------------------------------------------------
// The preset flows, in a preset folder of the test's own

// Answers the save questions as the test decides and remembers what was asked and told.
struct SavePromptRecord
{
    // The answer given to each replace question, unless holdReplies keeps it back.
    bool agreeToReplace = false;
    bool holdReplies = false; // keep the reply for later instead of answering at once
    // The callback from the last held question; calling it later plays a user who answers after a
    // delay.
    std::function<void (bool)> heldReply;
    // questions collects each preset name asked about, and messages each reason the panel gave for
    // not saving.
    juce::StringArray questions, messages;
};

// Answers the panel's save questions from a SavePromptRecord instead of opening boxes, so save
// flows finish at once and need no display.
class RecordingSavePrompts : public Gui::PresetSavePrompts
{
public:
    explicit RecordingSavePrompts (SavePromptRecord& r) : record (r) {}

    // The name is recorded first, so a question counts even when its answer is held back.
    void askToReplace (const juce::String& name, std::function<void (bool)> reply) override
    {
        record.questions.add (name);

        if (record.holdReplies)
            record.heldReply = std::move (reply);
        else
            reply (record.agreeToReplace);
    }

    void tellNotSaved (const juce::String& reason) override { record.messages.add (reason); }

private:
    // Held by reference: the fixture owns the record, and the record must outlive the panel that
    // owns these prompts.
    SavePromptRecord& record;
};

// PresetFolderFixture supplies presetFolder, write, file, snapshot and temporary. Listening
// privately to the panel lets the fixture count change messages without exposing the callback.
class PresetPanelFlows : public ::testing::Test, protected PresetFolderFixture, private juce::ChangeListener
{
protected:
    // Closing the panel first removes this listener while the panel is still alive.
    ~PresetPanelFlows() override { closePanel(); }

    // Presets that their "mix" tells apart; factory presets go into the category "Halls".
    void addUserPreset (const juce::String& name, float mix) const
    {
        // Both helpers write the same preset text apart from the mix value; the file name becomes
        // the preset's name.
        write ("User Presets/" + name + ".sorpreset", presetText ("Parameters", juce::String (mix), "2"));
    }

    void addFactoryPreset (const juce::String& name, float mix) const
    {
        write ("Factory Presets/Halls/" + name + ".sorpreset", presetText ("Parameters", juce::String (mix), "2"));
    }

    // User presets A and B, factory presets C and D.
    void addFourPresets() const
    {
        addUserPreset ("A", 0.1f);
        addUserPreset ("B", 0.2f);
        addFactoryPreset ("C", 0.3f);
        addFactoryPreset ("D", 0.4f);
    }

    // Replaces any earlier panel. Passing false keeps the panel's own prompts, which open real
    // message boxes, as the display tests need.
    Gui::PresetPanel& openPanel (bool withRecordedPrompts = true)
    {
        panel = std::make_unique<Gui::PresetPanel> (store, overlay);

        if (withRecordedPrompts)
            panel->setSavePrompts (std::make_unique<RecordingSavePrompts> (prompts));

        panel->addChangeListener (this);
        // 368 x 40 is the default size the layout test checks.
        panel->setSize (368, 40);
        return *panel;
    }

    // The listener is removed before the panel is destroyed. A second call does nothing more,
    // since panel is then null.
    void closePanel()
    {
        if (panel != nullptr)
            panel->removeChangeListener (this);

        panel.reset();
    }

    // The list as shown: headings in brackets, separators as "-", items as name=id.
    juce::String listedItems() const
    {
        // The root menu is walked in order, so the text shows headings, separators and ids exactly
        // as listed.
        juce::StringArray items;

        for (juce::PopupMenu::MenuItemIterator it (*panel->getPresetList().getRootMenu()); it.next();)
        {
            const auto& item = it.getItem();
            items.add (item.isSectionHeader ? "[" + item.text + "]"
                                            : (item.isSeparator ? juce::String ("-") : item.text + "=" + juce::String (item.itemID)));
        }

        return items.joinIntoString (" ");
    }

    // The preset the list shows, or "None".
    juce::String shownPreset() const
    {
        const auto& list = panel->getPresetList();
        // A selected id of 0 means no item is chosen; the placeholder text is then shown, which
        // the tests expect to be "None".
        return list.getSelectedId() == 0 ? list.getTextWhenNothingSelected() : list.getText();
    }

    // Clears the current preset, as at the start of a session.
    void forgetCurrentPreset() { parameters.state.state.setProperty ("presetName", "", nullptr); }

    // The change messages that arrived since the last call.
    int takeChangeMessages()
    {
        // Change messages arrive asynchronously, so pending ones are delivered before counting;
        // exchange resets the count for the next call.
        panel->dispatchPendingMessages();
        return std::exchange (changeMessages, 0);
    }

    // Declaration order matters: the store is built from parameters.state and the base's
    // presetFolder, and the panel, declared last, is destroyed before the store and overlay it
    // refers to.
    PresetTestState parameters;
    Service::PresetManager store { parameters.state, presetFolder };
    PresetDeletionOverlay overlay;
    SavePromptRecord prompts;
    std::unique_ptr<Gui::PresetPanel> panel;

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++changeMessages; }

    int changeMessages = 0;
};

// User presets come first, and the ids run on across both sections. The factory B shares a name
// with user B, so it is left out. Opening the panel sends no change message.
TEST_F (PresetPanelFlows, ListShowsUserThenFactoryPresetsUnderHeadings)
{
    addFourPresets();
    addFactoryPreset ("B", 0.9f); // hidden by the user preset B
    openPanel();

    EXPECT_EQ (listedItems(), "[USER PRESETS] A=1 B=2 - [FACTORY PRESETS] C=3 D=4");
    EXPECT_EQ (shownPreset(), "None");
    EXPECT_EQ (takeChangeMessages(), 0);
}

// Both headings stay even with no presets. Delete is disabled while nothing is current.
TEST_F (PresetPanelFlows, EmptyListKeepsItsHeadings)
{
    openPanel();
    EXPECT_EQ (listedItems(), "[USER PRESETS] - [FACTORY PRESETS]");
    EXPECT_EQ (shownPreset(), "None");
    EXPECT_FALSE (panel->getDeleteButton().isEnabled());
}

// Each row sets the current preset, presses one arrow, and gives the preset expected, its mix, and
// whether it is a user preset, which decides whether delete is enabled.
TEST_F (PresetPanelFlows, ArrowsStepThroughTheListAndWrapAround)
{
    struct Case
    {
        const char* current; // "" for none
        bool next;
        const char* loaded;
        float mix;
        bool userPreset;
    };

    // With none current, next gives the first preset A and previous the last, D. The ends wrap
    // from D to A and from A to D, and B to C crosses from user to factory presets.
    const Case cases[] {
        { "", true, "A", 0.1f, true },  { "", false, "D", 0.4f, false }, { "D", true, "A", 0.1f, true },
        { "A", false, "D", 0.4f, false }, { "B", true, "C", 0.3f, false }, { "C", false, "B", 0.2f, true },
    };

    addFourPresets();
    openPanel();

    for (const auto& c : cases)
    {
        const auto description = juce::String (c.next ? "next from " : "previous from ") + (*c.current ? c.current : "none");

        // The current preset is set through the store, not the list, so the arrows must step from
        // the store's current preset.
        if (*c.current)
            ASSERT_TRUE (store.loadPreset (c.current));
        else
            forgetCurrentPreset();

        // Every click sends exactly one change message, checked below.
        gui::click (c.next ? panel->getNextButton() : panel->getPreviousButton());

        EXPECT_EQ (store.getCurrentPreset(), c.loaded) << description;
        EXPECT_FLOAT_EQ (parameters.value ("mix"), c.mix) << description;
        EXPECT_EQ (shownPreset(), c.loaded) << description;
        EXPECT_EQ (panel->getDeleteButton().isEnabled(), c.userPreset) << description;
        EXPECT_EQ (takeChangeMessages(), 1) << description;
    }
}

// Five presets are listed (A B C D Echo), so six presses of next wrap back to A; the hidden
// factory A is never visited.
TEST_F (PresetPanelFlows, NextReachesEveryListedPresetInListOrder)
{
    addFourPresets();
    addFactoryPreset ("A", 0.9f); // hidden by the user preset A: reached once, as the user preset
    addFactoryPreset ("Echo", 0.5f);
    openPanel();

    juce::StringArray visited;

    for (int i = 0; i < 6; ++i)
    {
        gui::click (panel->getNextButton());
        visited.add (store.getCurrentPreset());
        EXPECT_EQ (takeChangeMessages(), 1);
    }

    EXPECT_EQ (visited.joinIntoString (" "), "A B C D Echo A");
}

// The list still holds B when the arrow is pressed, so the panel must read the folder again before
// stepping. From A it reaches E, now id 2, and then C.
TEST_F (PresetPanelFlows, ArrowsFollowPresetsThatAppearOrVanish)
{
    addFourPresets();
    openPanel();
    ASSERT_TRUE (store.loadPreset ("A"));

    // B vanishes and E appears while the list still shows the old listing.
    ASSERT_TRUE (file ("User Presets/B.sorpreset").deleteFile());
    addUserPreset ("E", 0.5f);

    gui::click (panel->getNextButton());
    EXPECT_EQ (store.getCurrentPreset(), "E");
    EXPECT_EQ (listedItems(), "[USER PRESETS] A=1 E=2 - [FACTORY PRESETS] C=3 D=4");
    gui::click (panel->getNextButton());
    EXPECT_EQ (store.getCurrentPreset(), "C");
}

// With no presets the arrows load nothing and the list stays at None, yet one change message is
// still sent.
TEST_F (PresetPanelFlows, ArrowsWithOneOrNoPreset)
{
    openPanel();

    for (auto* arrow : { &panel->getNextButton(), &panel->getPreviousButton() })
    {
        const auto before = parameters.text();
        gui::click (*arrow);
        EXPECT_EQ (parameters.text(), before) << "no presets: nothing loads";
        EXPECT_EQ (shownPreset(), "None");
        EXPECT_EQ (takeChangeMessages(), 1) << "the editor still hears of it";
    }

    // With a single preset both arrows reload it. Mix is reset to 0 first, so a reload shows as
    // 0.6 again.
    addUserPreset ("Only", 0.6f);

    for (auto* arrow : { &panel->getNextButton(), &panel->getPreviousButton() })
    {
        parameters.setValue ("mix", 0.0f);
        gui::click (*arrow);
        EXPECT_EQ (store.getCurrentPreset(), "Only");
        EXPECT_FLOAT_EQ (parameters.value ("mix"), 0.6f) << "the one preset is loaded again";
        EXPECT_EQ (takeChangeMessages(), 1);
    }
}

TEST_F (PresetPanelFlows, ChoosingFromTheListLoadsAndTellsTheEditor)
{
    addFourPresets();
    openPanel();

    // Ids follow listedItems: 3 is C and 2 is B. Choosing C, a factory preset, disables delete;
    // choosing B enables it.
    panel->getPresetList().setSelectedId (3, juce::sendNotificationSync);
    EXPECT_EQ (store.getCurrentPreset(), "C");
    EXPECT_FLOAT_EQ (parameters.value ("mix"), 0.3f);
    EXPECT_FALSE (panel->getDeleteButton().isEnabled()) << "a factory preset";
    EXPECT_EQ (takeChangeMessages(), 1);

    panel->getPresetList().setSelectedId (2, juce::sendNotificationSync);
    EXPECT_EQ (store.getCurrentPreset(), "B");
    EXPECT_TRUE (panel->getDeleteButton().isEnabled()) << "a user preset";
    EXPECT_EQ (takeChangeMessages(), 1);

    // A preset that vanished since the list was filled loads nothing; the list shows what is
    // still current.
    ASSERT_TRUE (file ("Factory Presets/Halls/D.sorpreset").deleteFile());
    // Id 4 was D, whose file is gone: nothing loads, the list goes back to showing B, and a change
    // message still arrives.
    panel->getPresetList().setSelectedId (4, juce::sendNotificationSync);
    EXPECT_EQ (store.getCurrentPreset(), "B");
    EXPECT_EQ (shownPreset(), "B");
    EXPECT_EQ (takeChangeMessages(), 1);
}

TEST_F (PresetPanelFlows, DeleteAsksFirstThenRemovesTheCurrentUserPreset)
{
    addFourPresets();
    openPanel();
    panel->getPresetList().setSelectedId (2, juce::sendNotificationSync);
    ASSERT_EQ (store.getCurrentPreset(), "B");
    takeChangeMessages();
    ASSERT_TRUE (panel->getDeleteButton().isEnabled());

    // Delete does not remove anything at first; it shows the overlay with the current preset's
    // name.
    gui::click (panel->getDeleteButton());
    EXPECT_TRUE (overlay.isVisible());
    EXPECT_EQ (overlay.getShownPresetName(), "B");

    const auto before = snapshot();
    gui::click (overlay.getCancelButton());
    EXPECT_FALSE (overlay.isVisible());
    EXPECT_EQ (snapshot(), before) << "Cancel deletes nothing";
    EXPECT_EQ (store.getCurrentPreset(), "B");
    EXPECT_TRUE (panel->getDeleteButton().isEnabled());

    // After OK, B's file is gone, the list is filled again with C and D renumbered as 2 and 3,
    // nothing is current, and delete is disabled.
    gui::click (panel->getDeleteButton());
    gui::click (overlay.getOkButton());
    EXPECT_FALSE (overlay.isVisible());
    EXPECT_FALSE (file ("User Presets/B.sorpreset").exists());
    EXPECT_EQ (listedItems(), "[USER PRESETS] A=1 - [FACTORY PRESETS] C=2 D=3");
    EXPECT_EQ (shownPreset(), "None");
    EXPECT_FALSE (panel->getDeleteButton().isEnabled());
    EXPECT_EQ (takeChangeMessages(), 0) << "deleting loads nothing";
}

TEST_F (PresetPanelFlows, FactoryPresetsAreNeverDeleted)
{
    addFourPresets();
    openPanel();
    panel->getPresetList().setSelectedId (3, juce::sendNotificationSync);
    EXPECT_FALSE (panel->getDeleteButton().isEnabled());

    // The button's state can be out of date: the host may restore another state after the
    // last check. Confirming then deletes nothing.
    panel->getPresetList().setSelectedId (1, juce::sendNotificationSync);
    ASSERT_TRUE (panel->getDeleteButton().isEnabled());
    ASSERT_TRUE (store.loadPreset ("C"));
    const auto before = snapshot();

    gui::click (panel->getDeleteButton());
    EXPECT_EQ (overlay.getShownPresetName(), "C");
    // On this refusal the store writes its message to standard output, which the test captures and
    // compares.
    testing::internal::CaptureStdout();
    gui::click (overlay.getOkButton());
    EXPECT_EQ (testing::internal::GetCapturedStdout(), "Unable to delete factory preset.\n");
    EXPECT_EQ (snapshot(), before);
    EXPECT_EQ (store.getCurrentPreset(), "C");
}

TEST_F (PresetPanelFlows, SaveWritesIntoUserPresetsWhateverFolderWasChosen)
{
    addFactoryPreset ("C", 0.3f);
    openPanel();
    parameters.setValue ("mix", 0.75f);

    // The dialog's chosen folder is ignored: only the file name counts, and "My.Pad" keeps its
    // inner dot.
    const auto elsewhere = temporary.file ("Desktop/My.Pad.sorpreset");
    panel->saveUnderChosenPath (elsewhere.getFullPathName());

    EXPECT_FALSE (elsewhere.exists());
    const auto saved = juce::parseXML (file ("User Presets/My.Pad.sorpreset"));
    ASSERT_NE (saved, nullptr) << "User Presets is created when missing";
    EXPECT_EQ (saved->getStringAttribute ("presetName"), "My.Pad");
    EXPECT_EQ (store.getCurrentPreset(), "My.Pad");
    EXPECT_EQ (listedItems(), "[USER PRESETS] My.Pad=1 - [FACTORY PRESETS] C=2");
    EXPECT_EQ (shownPreset(), "My.Pad");
    EXPECT_TRUE (panel->getDeleteButton().isEnabled());
    EXPECT_TRUE (prompts.questions.isEmpty());
    EXPECT_TRUE (prompts.messages.isEmpty());
    EXPECT_EQ (takeChangeMessages(), 0) << "saving loads nothing";

    // A user preset may take a factory preset's name; it then hides the factory preset.
    panel->saveUnderChosenPath (presetFolder.getChildFile ("C.sorpreset").getFullPathName());
    EXPECT_TRUE (prompts.questions.isEmpty()) << "only user presets are replaced";
    EXPECT_EQ (listedItems(), "[USER PRESETS] C=1 My.Pad=2 - [FACTORY PRESETS]");
}

TEST_F (PresetPanelFlows, SaveAsksBeforeReplacingAUserPreset)
{
    addUserPreset ("Pad", 0.25f);
    openPanel();
    parameters.setValue ("mix", 0.75f);
    const auto chosen = file ("User Presets/Pad.sorpreset");
    const auto before = chosen.loadFileAsString();

    // Declining leaves the file byte for byte as it was and makes no preset current.
    prompts.agreeToReplace = false;
    panel->saveUnderChosenPath (chosen.getFullPathName());
    EXPECT_EQ (prompts.questions, juce::StringArray ("Pad"));
    EXPECT_EQ (chosen.loadFileAsString(), before) << "declined";
    EXPECT_EQ (store.getCurrentPreset(), "");

    prompts.agreeToReplace = true;
    // Agreeing asks a second time, since every save under an existing user name asks first.
    // Loading Pad afterwards shows the new mix.
    panel->saveUnderChosenPath (chosen.getFullPathName());
    EXPECT_EQ (prompts.questions.size(), 2);
    ASSERT_TRUE (store.loadPreset ("Pad"));
    EXPECT_FLOAT_EQ (parameters.value ("mix"), 0.75f) << "replaced";
    EXPECT_TRUE (prompts.messages.isEmpty());
}

TEST_F (PresetPanelFlows, NamesTheStoreRefusesAreExplainedAndWriteNothing)
{
    openPanel();
    // Kept becomes the current preset, so the loop can check that no refused save changes it.
    ASSERT_TRUE (store.savePreset ("Kept"));
    const auto userFolder = file ("User Presets");
    const auto chosenFile = [&userFolder] (const juce::String& name) { return userFolder.getChildFile (name).getFullPathName(); };

    // 123 characters outside the Basic Multilingual Plane: 492 bytes of UTF-8, 246 UTF-16 units.
    const auto clefs = juce::String::repeatedString (juce::String::fromUTF8 ("\xf0\x9d\x84\x9e"), 123);

    // The chosen path and what the message says of the name.
    std::vector<std::pair<juce::String, const char*>> chosen {
        { chosenFile ("...sorpreset"), "starts with" },
        { chosenFile (".hidden.sorpreset"), "starts with" },
        { chosenFile ("~home.sorpreset"), "starts with" },
        { chosenFile ("CON.sorpreset"), "device" },
        { chosenFile (juce::String::fromUTF8 ("LPT\xc2\xb9.sorpreset")), "device" },
        { chosenFile ("what?.sorpreset"), "holds one of" },
        { chosenFile (juce::String::repeatedString ("n", 129)), "at most 128 characters" },
        { chosenFile (clefs + ".sorpreset"), "too long to be stored as a file" },
        { chosenFile (".sorpreset"), "give the preset a name" },
        { userFolder.getFullPathName() + juce::File::getSeparatorString(), "give the preset a name" },
    };

    if (nativePathStyle == PathStyle::posix) // a file name may hold "\" here; the store takes no name with one
        chosen.push_back ({ chosenFile ("back\\slash.sorpreset"), "holds one of" });

    // For every refused name: exactly one message, no files changed, the parameters untouched, and
    // Kept still current.
    for (const auto& [path, reason] : chosen)
    {
        const auto files = snapshot();
        const auto state = parameters.text();
        prompts.messages.clear();

        panel->saveUnderChosenPath (path);

        ASSERT_EQ (prompts.messages.size(), 1) << path;
        const auto name = Gui::ChosenPresetName::fromPath (path);
        // When the name is not empty, the message must begin with it in quotes.
        EXPECT_TRUE (name.isEmpty() || prompts.messages[0].startsWith (name.quoted())) << prompts.messages[0];
        EXPECT_TRUE (prompts.messages[0].contains (reason)) << prompts.messages[0];
        EXPECT_EQ (snapshot(), files) << path;
        EXPECT_EQ (parameters.text(), state) << path;
        EXPECT_EQ (store.getCurrentPreset(), "Kept") << path;
    }
}

TEST_F (PresetPanelFlows, CancelledDialogSavesNothing)
{
    openPanel();
    const auto before = snapshot();
    // An empty path is what a cancelled dialog yields: no file, no question and no message.
    panel->saveUnderChosenPath ({});
    EXPECT_EQ (snapshot(), before);
    EXPECT_TRUE (prompts.messages.isEmpty());
    EXPECT_TRUE (prompts.questions.isEmpty());
}

TEST_F (PresetPanelFlows, AFailedWriteIsReported)
{
    // A plain file where the User Presets folder belongs makes the write fail.
    write ("User Presets", "a file where the folder should be");
    openPanel();

    // The failure is told once; nothing becomes current and the list still shows None.
    panel->saveUnderChosenPath (presetFolder.getChildFile ("Lost.sorpreset").getFullPathName());
    ASSERT_EQ (prompts.messages.size(), 1);
    EXPECT_TRUE (prompts.messages[0].contains ("could not be written")) << prompts.messages[0];
    EXPECT_EQ (store.getCurrentPreset(), "");
    EXPECT_EQ (shownPreset(), "None");
}

TEST_F (PresetPanelFlows, SaveDialogOpensInUserPresetsWhenItExists)
{
    openPanel();
    // The dialog opens in the preset folder until User Presets exists, and in User Presets
    // afterwards.
    EXPECT_EQ (panel->getSaveDialogFolder(), presetFolder);
    file ("User Presets").createDirectory();
    EXPECT_EQ (panel->getSaveDialogFolder(), file ("User Presets"));
}

TEST_F (PresetPanelFlows, ControlsCarryTheirHelpTexts)
{
    openPanel();
    const std::pair<juce::SettableTooltipClient*, const char*> tips[] {
        { &panel->getPreviousButton(), "Select previous preset" },
        { &panel->getNextButton(), "Select next preset" },
        { &panel->getPresetList(), "List of user and factory presets" },
        { &panel->getSaveButton(), "Save current settings in a new preset" },
        { &panel->getDeleteButton(), "Delete current preset. Factory presets cannot be deleted." },
    };

    // Each control's tooltip must match its text exactly.
    for (const auto& [control, text] : tips)
        EXPECT_EQ (control->getTooltip(), text);
}

// ---------------------------------------------------------------------------------------------
// The window after a dialog. Some hosts' windows keep the picture of a dialog that closed over
// them until the pointer enters: the whole window is drawn again when each dialog closes.

class PresetPanelInAWindow : public PresetPanelFlows
{
protected:
    // The panel in a window's top-level component, whose repaints are recorded.
    void openInWindow (bool withRecordedPrompts)
    {
        // The window has the overlay's default size. The panel is added before the recorder is
        // attached.
        window.setSize (920, 439);
        window.addAndMakeVisible (openPanel (withRecordedPrompts));
        recorder = std::make_unique<gui::RepaintRecorder> (window);
        // Repaints already pending are delivered and discarded, so later checks count only what
        // follows.
        gui::dispatchPendingMessages();
        recorder->takeRepaintedArea();
    }

    ::testing::AssertionResult wholeWindowRepainted()
    {
        // Taking the area also clears it, so each check sees only repaints since the last one.
        const auto repainted = recorder->takeRepaintedArea();

        // Passes only if the repainted region covers the window's whole local bounds; otherwise it
        // reports what was covered.
        if (repainted.containsRectangle (window.getLocalBounds()))
            return ::testing::AssertionSuccess();

        return ::testing::AssertionFailure() << "repainted only " << repainted.getBounds().toString();
    }

    ~PresetPanelInAWindow() override
    {
        // The recorder watches the window, so it goes before the panel is closed and before the
        // window member is destroyed.
        recorder.reset();
        closePanel();
    }

    juce::Component window;
    std::unique_ptr<gui::RepaintRecorder> recorder;
};

TEST_F (PresetPanelInAWindow, IsDrawnAgainWholeWhenTheSaveDialogReturns)
{
    openInWindow (true);

    // The chooser is never launched, so its result is empty; saveChosenPreset takes the cancelled
    // path, which must still repaint the whole window.
    const juce::FileChooser cancelledDialog ("Save preset as..."); // never shown: its result is empty
    panel->saveChosenPreset (cancelledDialog);
    EXPECT_TRUE (wholeWindowRepainted());
}

TEST_F (PresetPanelInAWindow, IsDrawnAgainWholeWhenAMessageBoxCloses)
{
    if (! gui::hasDisplay())
        GTEST_SKIP() << "needs a display";

    addUserPreset ("Pad", 0.25f);
    // False keeps the panel's real message boxes, closed here through the modal component manager.
    openInWindow (false);
    auto& modal = *juce::ModalComponentManager::getInstance();

    struct Case
    {
        juce::String chosenName;
        int answer; // the box's button: Replace 1, Cancel and OK 0
        const char* box;
    };

    const Case cases[] {
        { "Pad", 0, "the replace question, declined" },
        { "Pad", 1, "the replace question, agreed" },
        { "what?", 0, "the message that nothing was saved" },
    };

    for (const auto& c : cases)
    {
        panel->saveUnderChosenPath (file ("User Presets/" + c.chosenName + ".sorpreset").getFullPathName());
        ASSERT_EQ (modal.getNumModalComponents(), 1) << c.box << " is open";
        // Repaints from opening the box are discarded, so only the repaint after it closes is
        // judged.
        recorder->takeRepaintedArea();

        // Leaving the modal state with the case's code acts as pressing that button; the close
        // takes effect once messages are dispatched.
        modal.getModalComponent (0)->exitModalState (c.answer);
        gui::dispatchPendingMessages();
        EXPECT_EQ (modal.getNumModalComponents(), 0) << c.box << " closed";
        EXPECT_TRUE (wholeWindowRepainted()) << c.box;
    }
}

// ---------------------------------------------------------------------------------------------
// As drawn

TEST_F (PresetPanelFlows, StripAndQuestionAsDrawn)
{
    // Embedded fonts make the drawn letters the same on every machine.
    const gui::ScopedEmbeddedFonts fonts;
    addFourPresets();
    openPanel();
    panel->getPresetList().setSelectedId (2, juce::sendNotificationSync);

    // The strip over the editor's dark background.
    const juce::Colour backdrop (0xff0f0f0f);
    // A cleared ARGB image filled with the backdrop; the panel's rendering is drawn over it, as
    // over the editor.
    juce::Image strip (juce::Image::ARGB, 368, 40, true);
    {
        juce::Graphics g (strip);
        g.fillAll (backdrop);
        g.drawImageAt (gui::render (*panel), 0, 0);
    }

    const auto listArea = panel->getPresetList().getBounds();
    // A point just inside the list must equal the given grey at the given alpha composited over
    // the backdrop, within a tolerance of 2.
    EXPECT_TRUE (gui::sameColour (gui::probe (strip, listArea.getX() + 4, listArea.getY() + 3),
                                  gui::composite (juce::Colour (0xff5c5c5c), 0x7c / 255.0f, backdrop), 2))
        << "the list's translucent body";
    float brightest = 0.0f;
    // The brightest pixel across 26 columns of the list's centre row must come from the chosen
    // name's text.
    for (int x = listArea.getX() + 4; x < listArea.getX() + 30; ++x)
        brightest = juce::jmax (brightest, gui::probe (strip, x, listArea.getCentreY()).getBrightness());
    EXPECT_GT (brightest, 0.6f) << "the chosen preset's name";
    gui::saveSnapshot (strip, "preset-strip");

    // The deletion question over a whole window.
    overlay.setSize (920, 439);
    gui::click (panel->getDeleteButton());
    const auto question = gui::render (overlay);
    EXPECT_TRUE (gui::sameColour (gui::probe (question, 20, 20), juce::Colour (0x80000000), 1)) << "the dimmed window";
    EXPECT_TRUE (gui::sameColour (gui::probe (question, 290, 150), juce::Colour (0xff2b2b2b))) << "the box";
    EXPECT_TRUE (gui::sameColour (gui::probe (question, 284, 200), juce::Colours::black)) << "the box's outline";

    // Above the buttons, white letters lie only inside the message area.
    juce::Rectangle<int> letters;
    // The bounding box of the near-white pixels in all rows above the buttons.
    for (int y = 0; y < overlay.getCancelButton().getY(); ++y)
        for (int x = 0; x < question.getWidth(); ++x)
            if (question.getPixelAt (x, y).getBrightness() > 0.9f)
                letters = letters.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : letters.getUnion ({ x, y, 1, 1 });

    // That box must lie inside the message area and be over 200 wide, so the question fits the box
    // and spans it.
    EXPECT_TRUE (juce::Rectangle<int> (319, 163, 281, 73).contains (letters)) << letters.toString();
    EXPECT_GT (letters.getWidth(), 200) << "the question spans the box";
    gui::saveSnapshot (question, "preset-deletion-question");
}

// ---------------------------------------------------------------------------------------------
// Lifetimes: the panel goes while something it started is still open (run under ASan)

TEST_F (PresetPanelFlows, PanelGoesWhileTheDeletionQuestionIsShown)
{
    addUserPreset ("A", 0.1f);
    openPanel();
    panel->getPresetList().setSelectedId (1, juce::sendNotificationSync);
    gui::click (panel->getDeleteButton());
    ASSERT_TRUE (overlay.isVisible());
    const auto before = snapshot();

    closePanel();
    gui::click (overlay.getOkButton());
    EXPECT_FALSE (overlay.isVisible());
    EXPECT_EQ (snapshot(), before);
}

// A reply held past the panel's destruction must be dropped; answering yes then writes nothing.
TEST_F (PresetPanelFlows, ReplaceAnswerAfterThePanelWentIsDropped)
{
    addUserPreset ("Pad", 0.25f);
    openPanel();
    prompts.holdReplies = true;
    panel->saveUnderChosenPath (file ("User Presets/Pad.sorpreset").getFullPathName());
    ASSERT_TRUE (prompts.heldReply != nullptr);
    const auto before = snapshot();

    closePanel();
    prompts.heldReply (true);
    EXPECT_EQ (snapshot(), before);
}

// Destroying the panel must close its real replace question once messages are dispatched, and
// leave the files as they were.
TEST_F (PresetPanelFlows, PanelGoesWithTheReplaceQuestionOpen)
{
    if (! gui::hasDisplay())
        GTEST_SKIP() << "needs a display";

    addUserPreset ("Pad", 0.25f);
    openPanel (false);
    panel->saveUnderChosenPath (file ("User Presets/Pad.sorpreset").getFullPathName());
    ASSERT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 1) << "the question is open";
    const auto before = snapshot();

    closePanel();
    gui::dispatchPendingMessages();
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0) << "closed with the panel";
    EXPECT_EQ (snapshot(), before);
}

// The same holds for the save dialog opened by the save button: it closes with the panel and
// nothing is saved.
TEST_F (PresetPanelFlows, PanelGoesWithTheSaveDialogOpen)
{
    if (! gui::hasDisplay())
        GTEST_SKIP() << "needs a display";

    openPanel();
    gui::click (panel->getSaveButton());
    ASSERT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 1) << "the dialog is open";
    const auto before = snapshot();

    closePanel();
    gui::dispatchPendingMessages();
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0) << "closed with the panel";
    EXPECT_EQ (snapshot(), before);
}
} // namespace
