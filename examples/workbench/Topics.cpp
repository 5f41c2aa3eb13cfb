/*
 * Builds the topics one after another and hands them over as a list that owns them. Each
 * constructor adds its menu entries and sets up what it needs at once, so a topic can rely on
 * those above it. The workbench later removes them from the back.
 */
#include "Topic.h"
#include "topics/AboutTopic.h"
#include "topics/ImagesTopic.h"
#include "topics/LogTopic.h"
#include "topics/MessagesTopic.h"
#include "topics/NotesTopic.h"
#include "topics/ProgressTopic.h"
#include "topics/ScriptTopic.h"
#include "topics/ToolBarsTopic.h"
#include "topics/TraceTopic.h"
#include "topics/WidgetKitTopic.h"
#include "topics/WindowsTopic.h"
#include "topics/XmlTopic.h"

Topics CreateTopics(Settings_c& settings)
{
    // The order of the topics is that of their entries in the menus.
    Topics topics;
    topics.push_back(std::make_unique<ToolBarsTopic_c>(settings));
    // Its destructor destroys the log package, which therefore outlasts the topics created after
    // it.
    topics.push_back(std::make_unique<LogTopic_c>(settings));
    topics.push_back(std::make_unique<TraceTopic_c>(settings));
    topics.push_back(std::make_unique<NotesTopic_c>());
    topics.push_back(std::make_unique<WidgetKitTopic_c>());
    topics.push_back(std::make_unique<XmlTopic_c>());
    topics.push_back(std::make_unique<ScriptTopic_c>());
    topics.push_back(std::make_unique<ImagesTopic_c>());
    topics.push_back(std::make_unique<WindowsTopic_c>());
    topics.push_back(std::make_unique<MessagesTopic_c>());
    topics.push_back(std::make_unique<ProgressTopic_c>());
    topics.push_back(std::make_unique<AboutTopic_c>());
    return topics;
}
