#pragma once

// The tablet's picker of services to sign in to when a post needs an account the person does not
// have: the account screens' picker with setup allowed, a Cancel button, only services that can
// post and the signed-in accounts left out. install() makes it the root's compose account picker.
class TSPadComposeAccountPicker {
public:
    static void install();
    static void uninstall();
};
