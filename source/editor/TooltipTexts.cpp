/*
 * Holds the tooltip texts of the editor's controls, each under a string key, and hands them out
 * either as the stored text or as a juce::String. The constructor fills the whole table at once.
 * getText looks a key up, and getTooltip decodes that text as UTF-8, which the typographic quotes
 * and dashes in some texts need. Keys are the names callers pass, as the editor does for its help
 * mode button, so a caller and this table must spell a key identically, including its case.
 */
#include "TooltipTexts.h"

// Adjacent string literals join into one text at compile time, so each entry is a single string,
// and the leading space on each continuation keeps the words apart at the joins. Knob keys end in
// Knob, section headings in Label and the algorithm choices in Panel. The size knob has two
// entries, one for the room-like modes and one for plate mode, and the caller chooses which key to
// ask for. The preset entries use short keys such as Save, Delete and the two arrow characters.
TooltipTexts::TooltipTexts()
    : texts {
        { "mixKnob",
          "Determines the balance of the dry, unaffected level to the wet reverb level. Set this to"
          " 100 % when using Sorvane as a send effect." },
        { "decayKnob",
          "Sets the length of the reverb tail. Specifically, it determines the time that it takes"
          " for the reverb level to decay to a level of minus 60 dB. Note that the Hall and Plate"
          " modes are capable of infinite decay times." },
        { "preDelayKnob",
          "The amount of time until the reverb sets in. Higher values will help convey a larger"
          " sense of space." },
        { "toneLabel",
          "The tone controls allow for optimal positioning of the reverb in the mix or allow for"
          " use in a creative manner. The default values will yield a natural and balanced sound." },
        { "tiltKnob",
          "Applies a “tilt” to the whole frequency band, boosting one side of the frequency range"
          " while attenuating the other. A convenient and easy way to shape the reverb character." },
        { "highCutKnob",
          "A simple high cut filter to remove high frequencies. For a potentially more interesting"
          " and natural way of doing something similar, consider using the “Damping” feature." },
        { "lowCutKnob",
          "A simple low cut filter to remove low frequencies." },
        { "shapeLabel",
          "The “Shape” section lets you model the space (or, in the case of Plate mode, the thin"
          " metal sheet) that produces the reverb. Note that the knobs will have different"
          " functions when in Plate mode." },
        { "sizeKnobRooms",
          "Determines how long it takes for a sound wave to be reflected, i.e., the size of the"
          " virtual room. Lower settings will lead to a faster reverb buildup, as each reflection"
          " will further diffuse the sound as according to the diffusion setting." },
        { "sizeKnobPlate",
          "Sets size of the reverb plate. Smaller plates will have more of a metallic sheen to"
          " them. This gets more subtle at larger plate settings, which lend themselves better to"
          " longer decay settings. At large setting, there can even be a minimal buildup phase, as"
          " the sound takes slightly longer to propogate through the plate." },
        { "diffusionKnob",
          "Sets how much each reflection of a sound wave is diffused. This is akin to sound waves"
          " bouncing of of various surfaces in a space. A high diffusion simulates many different"
          " surfaces and angles, which will quickly lead to a dense reverb trail. Low settings make"
          " it possible to hear individual reflections as the reverb builds up." },
        { "characterKnob",
          "Determines how much of the vintage plate impulse response is injected into the"
          " algorithm. Going full send will yield a faithful reproduction of the timeless plate"
          " reverbs heard on pretty much all classic hits from the 60s onwards. Setting the knob to"
          " the left hand side will produce a cleaner, more neutral sound with less of the metallic"
          " sheen which may be more suitable for modern pop productions." },
        { "dampingLabel",
          "In physical spaces and reverb plates alike, high frequencies tend to decay quicker than"
          " lower frequencies. This characteristic contributes to a natural sounding reverb." },
        { "dampingFrequencyKnob",
          "Sets the damping frequency above which the frequencies are attenuated. Frequencies below"
          " this are left untouched." },
        { "dampingIntensityKnob",
          "Sets the intensity above which the high frequencies are dampened. Low settings will lead"
          " to a gradual decay, while high settings lead to high frequencies being almost"
          " immediately stifled - almost like they would be with a high cut filter." },
        { "modLabel",
          "Modulation determines how the reverb evolves over time. In a natural setting, this would"
          " occur due to how movement of the air affects the sound waves that travel through it."
          " Moderate modulation settings emulate this. More extreme settings create a chorus-like"
          " effect, which can make for some interesting sounds as well – albeit them being "
          " slightly less natural." },
        { "modulationFrequencyKnob",
          "Sets the speed at which modulation occurs. Higher speeds lead to a warbly effect." },
        { "modulationWidthKnob",
          "Controls the depth, i.e., the intensity, of the modulation." },
        { "duckingLabel",
          "When a ducking threshold is set, the level of the reverb setting is reduced as soon as"
          " the input signal exceeds said threshold. This can lead to a clearer sound, without"
          " having to sacrifice those lush reverb tails." },
        { "duckingThresholdSlider",
          "Move the knob to set the threshold. Use the input signal level meter as a reference."
          " Note that if the threshold is not lower than the signal, nothing will happen." },
        { "duckingMeter",
          "The ducking meter, where the bottom bar represents the level of the wet reverb signal."
          " Active ducking (i.e., when the input signal rises above the ducking threshold) will"
          " make another bar appear at the top, which represents the gain reduction from ducking in"
          " dB." },
        { "duckingSpeedKnob",
          "Controls how fast the gain of the reverb signal is reduced as well as how fast it rises"
          " back to its normal level. Make shure to not set this to fast or slow, or else the"
          " ducking may become too apparent." },
        { "hallPanel",
          "Emulates large spaces. Features complex early reflections that are clearly"
          " distinguishable and a darker tone." },
        { "roomPanel",
          "Emulates small to medium-sized spaces. The separation between early reflections and"
          " reverb tail is less pronounced. Brighter tone." },
        { "airPanel",
          "Gives you that sense of space without noticeably sounding like a reverb. Makes almost"
          " anything sound better, especially sounds that are a little dry to begin with." },
        { "platePanel",
          "Digital interpretation of that famous plate reverb. Produces reverb tails with almost"
          " immediate diffusion and that smooth metallic sheen we all know and love." },
        { "presetList",
          "List of user and factory presets" },
        { "Save",
          "Save current settings in a new preset" },
        { "Delete",
          "Delete current preset. Factory presets cannot be deleted." },
        { "<",
          "Select previous preset" },
        { ">",
          "Select next preset" },
        { "helpModeButton",
          "Help mode enabled. Hover over elements for information on their use." },
    }
{
}

// Returns a reference into the table rather than a copy, so a caller may change a text in place
// and later lookups, getTooltip among them, see the change. The lookup goes through the table's
// subscript operator and takes that container's rule for a key it does not hold.
std::string& TooltipTexts::getText (const std::string& key)
{
    return texts[key];
}

juce::String TooltipTexts::getTooltip (const std::string& key)
{
    // Bound to the reference getText returns, so the text is read where it lies in the table
    // without being copied first.
    const auto& text = getText (key);
    // Passing the byte count makes the conversion read exactly the stored bytes, no more and no
    // fewer, and fromUTF8 decodes the multi-byte characters in the texts as whole characters; an
    // empty text gives an empty juce::String.
    return juce::String::fromUTF8 (text.data(), static_cast<int> (text.size()));
}
