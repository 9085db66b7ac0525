#pragma once
// Fetches the three ad-pacing values once per run and writes them into the ads facade's
// settings. Started by the analytics component once the analytics service is ready; when it
// never starts or no fetch succeeds, the facade keeps its built-in values, which equal the
// defaults here.
// A server's value is taken only when it is a number of the key's kind within the key's range
// (FirebaseRemoteConfig.cpp); any other keeps that key's default, with one log line.
#include "game/services/Lifeline.h"
#include "game/services/RemoteConfigService.h"

namespace gulliver {

class FirebaseRemoteConfig {
public:
    static constexpr const char* KEY_REMOTE_INTER_LEVEL_SHOW = "cf_inter_level_show";              // default 2
    static constexpr const char* KEY_REMOTE_INTER_TIME_DELAY_INTER = "cf_inter_time_delay_inter";  // default 10
    static constexpr const char* KEY_REMOTE_AOA_TIME_DELAY_INTER = "cf_aoa_time_delay_inter";      // default 1

    bool isFirebaseInitialized = false;  // the in-app defaults have been handed to the service

    static FirebaseRemoteConfig& Instance();  // made on first use
    static void Reset();                      // a new run of the app starts without one

    void InitializeFirebase();
    void FetchDataAsync();
    void FetchComplete(TaskState fetchTask);
    void ChangeConfigByFetch();

private:
    Lifeline life_;
};

}  // namespace gulliver
