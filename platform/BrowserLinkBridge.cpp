/*
 * Forwards each href given to followed() unchanged as javascriptLinkFollowed.
 */
#include "BrowserLinkBridge.h"

BrowserLinkBridge::BrowserLinkBridge(QObject* parent) : QObject(parent) {}

void BrowserLinkBridge::followed(const QString& href) {
    emit javascriptLinkFollowed(href);
}
