-- Applied once, when the server creates its database (the tables exist by then).

-- latest_version_code: answer to the version check (above the game's own code opens the update prompt).
-- min_version_code: oldest game accepted at sign-in and for cloud loads (0: no requirement).
-- group_link: the player-group link sent at sign-in; empty means the game uses its built-in link.
--   It travels in a '#'-separated reply, so it must not contain '#'.
INSERT INTO server_config (id, latest_version_code, min_version_code, group_link) VALUES (1, 20, 0, '');

-- Account verdicts by open id: rows are added here or by the operator.
--   INSERT INTO vip_accounts (open_id) VALUES ('...');
--   INSERT INTO refused_accounts (open_id, reason) VALUES ('...', '...');

-- Gift codes, each redeemable once per account. gift_type: 0 VIP right, 1 money (gift_count),
-- 2 item gift_id x gift_count, 3 troop gift_id, 4 hero gift_id.
INSERT INTO gift_codes (code) VALUES ('JIANGHU2024'), ('XIAKE666');
INSERT INTO gift_code_items (code, position, gift_type, gift_id, gift_count) VALUES
  ('JIANGHU2024', 1, 1, 0, 1000),
  ('JIANGHU2024', 2, 2, 68, 5),
  ('JIANGHU2024', 3, 2, 63, 3),
  ('XIAKE666', 1, 0, 0, 0),
  ('XIAKE666', 2, 2, 67, 2);
