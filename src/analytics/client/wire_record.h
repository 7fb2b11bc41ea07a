/*
 * Defines the records that make up one analytics event, from the app and device down to single
 * parameters. Each Members function pairs JSON keys with members and serves both directions:
 * WriteRecord builds the upload and the queue file from it, and ReadRecord restores the queue from
 * that file. No member asks to be left out when null, so every key is written.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analytics/client/json_record.h"

namespace orvex::Tidewell::Analytics {

struct AppInfo {
    Text FirebaseAppId;
    Text Id;
    Text InstallSource;
    Text InstallStore;
    Text Version;

    // The keys are also those of saved queue files. After a key is renamed, an older file still
    // loads, but the member silently keeps its default.
    static void Members(auto& self, auto member) {
        member("firebase_app_id", self.FirebaseAppId);
        member("id", self.Id);
        member("install_source", self.InstallSource);
        member("install_store", self.InstallStore);
        member("version", self.Version);
    }
};

struct Device {
    Text AdvertisingId;
    Text Category;
    // A text like its neighbours, not a flag: a JSON true here would make reading throw.
    Text IsLimitedAdTracking;
    Text Language;
    Text MobileBrandName;
    Text MobileMarketingName;
    Text MobileModelName;
    Text MobileOsHardwareModel;
    Text OperatingSystem;
    Text OperatingSystemVersion;
    // Goes out as a text too, so a number has to be formatted before it is stored.
    Text TimeZoneOffsetSeconds;
    Text VendorId;

    static void Members(auto& self, auto member) {
        member("advertising_id", self.AdvertisingId);
        member("category", self.Category);
        member("is_limited_ad_tracking", self.IsLimitedAdTracking);
        member("language", self.Language);
        member("mobile_brand_name", self.MobileBrandName);
        member("mobile_marketing_name", self.MobileMarketingName);
        member("mobile_model_name", self.MobileModelName);
        member("mobile_os_hardware_model", self.MobileOsHardwareModel);
        member("operating_system", self.OperatingSystem);
        member("operating_system_version", self.OperatingSystemVersion);
        member("time_zone_offset_seconds", self.TimeZoneOffsetSeconds);
        member("vendor_id", self.VendorId);
    }
};

struct Geo {
    Text City;
    Text Continent;
    Text Country;
    Text Metro;
    Text Region;
    Text SubContinent;

    static void Members(auto& self, auto member) {
        member("city", self.City);
        member("continent", self.Continent);
        member("country", self.Country);
        member("metro", self.Metro);
        member("region", self.Region);
        member("sub_continent", self.SubContinent);
    }
};

/// All four members are always sent; those that a value does not use stay 0 or null.
struct EventParamValue {
    double DoubleValue = 0;
    // A double although it carries floats, because ReadRecord has no overload for float and the
    // template would look for its Members.
    double FloatValue = 0;
    int64_t IntValue = 0;
    Text StringValue;

    static void Members(auto& self, auto member) {
        member("double_value", self.DoubleValue);
        member("float_value", self.FloatValue);
        member("int_value", self.IntValue);
        member("string_value", self.StringValue);
    }
};

struct EventParamElement {
    // Not a Text, so a null key is refused on reading, whereas a null string_value is accepted.
    std::string Key;
    EventParamValue Value;

    static void Members(auto& self, auto member) {
        member("key", self.Key);
        member("value", self.Value);
    }
};

using UserPropertyValue = EventParamValue;
using UserPropertyElement = EventParamElement;

/// One event as the server receives it.
struct Analyticsevent {
    // The type is qualified because the member has the same name and would otherwise change what
    // that name means inside the struct.
    Analytics::AppInfo AppInfo;
    Analytics::Device Device;
    // Written in full to the queue file but as plain clock text in the upload.
    DateTime EventDate;
    // Must be a text when read back; null throws, unlike for UserId.
    std::string EventName;
    std::vector<EventParamElement> EventParams;
    int64_t EventTimestamp = 0;         ///< Never set.
    std::optional<Analytics::Geo> Geo;  ///< Never set.
    Text UserId;
    std::vector<UserPropertyElement> UserProperties;

    // The order here is the order in which the keys are set. A new member that is not listed is
    // neither sent nor restored, and nothing reports it.
    static void Members(auto& self, auto member) {
        member("app_info", self.AppInfo);
        member("device", self.Device);
        member("event_date", self.EventDate);
        member("event_name", self.EventName);
        member("event_params", self.EventParams);
        member("event_timestamp", self.EventTimestamp);
        // An empty optional is written as null, and reading null leaves it empty again.
        member("geo", self.Geo);
        member("user_id", self.UserId);
        member("user_properties", self.UserProperties);
    }
};

}  // namespace orvex::Tidewell::Analytics
