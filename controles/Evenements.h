// The event properties the controls raise, and how a control raises one.
#pragma once

#include <functional>

class QObject;

// An event property: the handler receives the control that raised it.
using TNotifyEvent = std::function<void(QObject* Sender)>;

// Raises an event property on behalf of a control, if it is assigned. Defined
// beside the dispatch (Application.cpp), which reports what the handler raises.
void DeclencherEvenement(const TNotifyEvent& evenement, QObject* Sender);
