#include "MouseOverComponent.h"

#include "AlgorithmSelector.h"
#include "MainComponent.h"

namespace
{
// True when a child of `layer` lies under the event's position.
bool hasControlUnder (juce::Component& layer, const juce::MouseEvent& event)
{
    const auto* hit = layer.getComponentAt (event.getEventRelativeTo (&layer).getPosition());
    return hit != nullptr && hit != &layer;
}
} // namespace

MouseOverComponent::MouseOverComponent (MainComponent* knobPage, AlgorithmSelector* selector)
    : mainComponent (knobPage), algorithmSelector (selector)
{
}

void MouseOverComponent::mouseEnter (const juce::MouseEvent& event)
{
    bringUpControlUnder (event);
}

// Moving within a bare spot of the upper layer enters nothing new, yet may reach a lower control.
void MouseOverComponent::mouseMove (const juce::MouseEvent& event)
{
    bringUpControlUnder (event);
}

void MouseOverComponent::bringUpControlUnder (const juce::MouseEvent& event)
{
    if (event.eventComponent == algorithmSelector && hasControlUnder (*mainComponent, event))
        algorithmSelector->toBehind (mainComponent);
    else if (event.eventComponent == mainComponent && hasControlUnder (*algorithmSelector, event))
        mainComponent->toBehind (algorithmSelector);
}
