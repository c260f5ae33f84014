/*
 * Gives the virtual destructor its single definition, outside the header.
 */
#include "net/TSHTTPRequestClassDelegate.h"

TSHTTPRequestClassDelegate::~TSHTTPRequestClassDelegate() = default;
