#pragma once

// The product name of the edition that this program links: "Sorvane" or "Brisolet". JUCE's
// modules are compiled once for both editions, so what they name after the plug-in (its
// window, to accessibility clients) asks here at run time.
const char* sorvaneProductName() noexcept;
